/*
 * Builds a balancing application on a real QX5200 dispatcher and balancing sub-protocol with no
 * sockets, so tests drive it message by message. Incoming records are wrapped into messages by
 * receive and handed to the dispatcher as UDP datagrams. Bytes the dispatcher emits through
 * sendTcpData are deframed, and each whole frame is reduced by describe to a short text in sent,
 * which takeSent drains. SignalLog and SignalTrace turn emitted signals into name lists through a
 * shared hit slot, which reads the signal's name from sender and senderSignalIndex.
 */
#ifndef APPLICATION_TESTS_BALANCINGHARNESS_H
#define APPLICATION_TESTS_BALANCINGHARNESS_H

#include "WireBytes.h"

#include "QX5200Protocol/BalancingProtocol.h"
#include "QX5200Protocol/QX5200Protocol.h"
#include "balancing/BalancingApplication.h"
#include "device/Device.h"
#include "device/DeviceConnection.h"
#include "testsupport/LoopbackBlock.h"

#include "communication/SerialPacketDeframer.h"
#include "communication/balancing/BalancingheadPositionsMessage.h"
#include "communication/balancing/ManualBalancingChangeStateMessage.h"
#include "communication/balancing/ManualBalancingScrewListMessage.h"
#include "communication/balancing/ManualBalancingSwitchSettingsMessage.h"
#include "communication/balancing/ManualBalancingTestUnbalanceDeltaListMessage.h"
#include "communication/balancing/ModuleStateMessage.h"
#include "communication/balancing/SenderStateMessage.h"
#include "communication/balancing/SwitchActiveSetMessage.h"

#include <QMetaMethod>
#include <QObject>
#include <QStringList>

// A balancing application on a real dispatcher and balancing sub-protocol without sockets: incoming
// messages go in as datagrams, outgoing ones are deframed, decoded and kept as short texts:
// "090A(2)" for a module-state command to state 2, "090A" for a bare request, "090D(1)" for a
// positions request for plane 1 (planes counted from 1), "0903(2)" likewise for the sender state;
// "09C0(1)" for manual-balancing event 1, "09D0(3)" for a switch to settings 3, "09C6(2)" and
// "09CB(2)" (and their add, change and delete sub types) for list 2.
class BalancingHarness {
public:
    // The DeviceConnection child exists only after setConnectState has run device.init; without
    // one, findChild yields null and nothing is finished.
    ~BalancingHarness() {
        if (auto* connection = device.findChild<quorix::Application::DeviceConnection*>())
            connection->done();
    }

    // Gives the device a connection on a loopback address and sets its state by hand; nothing connects.
    void setConnectState(quorix::Application::Device::CONNECT_STATE state) {
        // The device gets its info only once, so repeated calls keep the same loopback address and
        // name and only change the state.
        if (!device.deviceInfo()) {
            const auto info = quorix::Scanlet::DeviceInfoPtr::create();
            info->setDeviceIP(quorix::testsupport::LoopbackBlock::forThisTest().address(1));
            info->setDeviceName(QStringLiteral("MB1"));
            device.init(info, nullptr);
        }
        // This relies on device.init having given the device a DeviceConnection child, since the
        // findChild result is used without a check.
        device.findChild<quorix::Application::DeviceConnection*>()->setConnectState(state);
    }

    // The protocol must be registered and handed to the application before any receive call, or
    // incoming datagrams would have no sub-protocol to reach.
    BalancingHarness() {
        protocol = new quorix::QX5200Protocol::BalancingProtocol(&dispatcher);
        dispatcher.registerSubProtocol(protocol);
        application.setProtocol(protocol);
        // The dispatcher is also the context object, so the capture connection goes away with it;
        // the lambda keeps this and feeds every emitted chunk to capture.
        QObject::connect(&dispatcher, &quorix::QX5200Protocol::QX5200Protocol::sendTcpData, &dispatcher,
                         [this](const QByteArray& bytes) { capture(bytes); });
    }

    // withRecord false sets the header's first count to 0, which gives a bare message without a
    // record, as for a request; a non-zero subType overrides the sub type setupCommonHeader chose,
    // for the add, change and delete variants.
    template <class Message>
    void receive(const typename Message::RecordType& record,
                 communication::TMessageBaseType base = communication::INDICATION, bool withRecord = true,
                 quint16 subType = 0) {
        Message message;
        message.getData() = record;
        message.setupCommonHeader(withRecord ? 1 : 0, base, 0, 0);
        if (subType)
            message.getHeaderPointer()->setMessageSubType(subType);
        // The message goes in unframed through the UDP path, so no deframing happens on the way
        // in.
        dispatcher.processUdpData(unframed(message));
    }

    // What went out since the last call.
    QStringList takeSent() {
        QStringList taken;
        // Swapping leaves sent empty, so each call returns only what went out after the previous
        // one.
        taken.swap(sent);
        return taken;
    }

    quorix::QX5200Protocol::QX5200Protocol dispatcher;
    quorix::QX5200Protocol::BalancingProtocol* protocol = nullptr;
    quorix::Application::Device device;
    quorix::Application::BalancingApplication application{&device};
    QStringList sent;

private:
    // One deframer is kept as a member so that it sees every chunk in the order sendTcpData gave
    // them; its callback runs once for each whole frame and appends one description.
    void capture(const QByteArray& bytes) {
        m_deframer.processChunk(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()),
                                [this](const uint8_t* data, size_t size) { sent << describe(data, size); });
    }

    // Only the header is needed for the sub type; the body is decoded again by decoded only for
    // the types listed in the switch.
    static QString describe(const uint8_t* data, size_t size) {
        communication::MessageHeader header;
        if (!header.decode(data, size))
            return QStringLiteral("undecodable");
        // The sub type is printed as four upper-case hex digits, so 0x90A becomes "090A".
        const QString type =
            QStringLiteral("%1").arg(header.getMessageSubType(), 4, 16, QLatin1Char('0')).toUpper();
        // A frame without a record is described by its type alone, even for a sub type that the
        // switch knows.
        if (!header.hasRecord())
            return type;
        int field = -1;
        switch (header.getMessageSubType()) {
        case 0x090A:
            // The raw state number is shown, so a state of 2 gives "090A(2)".
            field = decoded<communication::balancing::ModuleStateMessage>(data, size).getData().getState();
            break;
        case 0x090D:
            // Planes are counted from 0 on the wire and from 1 in the text, so plane 0 gives
            // "090D(1)".
            field = decoded<communication::balancing::BalancingheadPositionsMessage>(data, size)
                        .getData()
                        .getPlane() +
                    1;
            break;
        case 0x0903:
            // The active plane is shifted the same way, so active plane 1 gives "0903(2)".
            field =
                decoded<communication::balancing::SenderStateMessage>(data, size).getData().getActivePlane() +
                1;
            break;
        case 0x0909:
            field = decoded<communication::balancing::SwitchActiveSetMessage>(data, size)
                        .getData()
                        .getActiveSetNumber();
            break;
        case 0x09C0:
            field = decoded<communication::balancing::ManualBalancingChangeStateMessage>(data, size)
                        .getData()
                        .getEvent();
            break;
        case 0x09D0:
            field = decoded<communication::balancing::ManualBalancingSwitchSettingsMessage>(data, size)
                        .getData()
                        .getId();
            break;
        case 0x09C6:
        case 0x09C7:
        case 0x09C8:
        case 0x09C9:
            // The four sub types of the screw list share one record layout; getId yields a pointer
            // to an id record whose own getId gives the list number.
            field = decoded<communication::balancing::ManualBalancingScrewListMessage>(data, size)
                        .getData()
                        .getId()
                        ->getId();
            break;
        case 0x09CB:
        case 0x09CC:
        case 0x09CD:
        case 0x09CE:
            field =
                decoded<communication::balancing::ManualBalancingTestUnbalanceDeltaListMessage>(data, size)
                    .getData()
                    .getId()
                    ->getId();
            break;
        // Sub types with a record that the switch does not know still come out as the bare type,
        // so field keeps its -1 only on paths that never print it.
        default:
            return type;
        }
        return QStringLiteral("%1(%2)").arg(type).arg(field);
    }

    // The whole frame, header included, is decoded into a fresh message of the type chosen by
    // describe, which is returned by value.
    template <class Message>
    static Message decoded(const uint8_t* data, size_t size) {
        Message message;
        message.decode(data, size);
        return message;
    }

    communication::SerialPacketDeframer m_deframer;
};

// The order of the application's signals, with the plane where a signal carries one:
// "XYValueChanged", "balancingHeadPositionsChanged(Plane1)".
class SignalLog : public QObject {
    Q_OBJECT
public:
    // Every signal declared by the application's own class with no parameter named "plane" goes to
    // hit, which records its bare name; the four plane signals get lambdas below that add the
    // plane's text. A signal with a "plane" parameter other than these four is not recorded.
    explicit SignalLog(quorix::Application::BalancingApplication& application) {
        using quorix::Application::BalancingApplication;
        using quorix::Application::Plane;
        const QMetaObject* meta = application.metaObject();
        // hit is looked up by signature, because signals chosen at run time can only be connected
        // in their QMetaMethod form.
        const QMetaMethod hit = metaObject()->method(metaObject()->indexOfSlot("hit()"));
        // Starting at methodOffset leaves out the signals inherited from base classes.
        for (int index = meta->methodOffset(); index < meta->methodCount(); ++index) {
            const QMetaMethod method = meta->method(index);
            if (method.methodType() == QMetaMethod::Signal && !method.parameterNames().contains("plane"))
                connect(&application, method, this, hit);
        }
        connect(&application, &BalancingApplication::senderStateValueChanged, this,
                [this](const Plane& plane) { names << "senderStateValueChanged(" + plane.toString() + ")"; });
        connect(&application, &BalancingApplication::senderStateValueReceived, this,
                [this](const auto&, const Plane& plane) {
                    names << "senderStateValueReceived(" + plane.toString() + ")";
                });
        connect(&application, &BalancingApplication::balancingHeadPositionsChanged, this,
                [this](const Plane& plane) {
                    names << "balancingHeadPositionsChanged(" + plane.toString() + ")";
                });
        connect(&application, &BalancingApplication::balancingHeadPositionsReceived, this,
                [this](const auto&, const Plane& plane) {
                    names << "balancingHeadPositionsReceived(" + plane.toString() + ")";
                });
    }

    QStringList take() {
        QStringList taken;
        taken.swap(names);
        return taken;
    }

    QStringList names;

public Q_SLOTS:
    // sender and senderSignalIndex are valid only while a signal is being delivered here; name
    // gives the bare name without parameters, such as "XYValueChanged".
    void hit() { names << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name()); }
};

// The signals of any number of objects in the order they came: "initDone", "stateChanged".
class SignalTrace : public QObject {
    Q_OBJECT
public:
    // Each call adds new connections, so watching the same object twice records each of its
    // signals twice.
    void watch(QObject* object) {
        const QMetaObject* meta = object->metaObject();
        const QMetaMethod hit = metaObject()->method(metaObject()->indexOfSlot("hit()"));
        // Starting after QObject's own methods takes in the signals of every class between QObject
        // and the object's class, while QObject's own signals are left out.
        for (int index = QObject::staticMetaObject.methodCount(); index < meta->methodCount(); ++index) {
            if (meta->method(index).methodType() == QMetaMethod::Signal)
                connect(object, meta->method(index), this, hit);
        }
    }

    QStringList take() {
        QStringList taken;
        taken.swap(names);
        return taken;
    }

    QStringList names;

public Q_SLOTS:
    void hit() { names << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name()); }
};

#endif
