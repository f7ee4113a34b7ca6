#ifndef APPLICATION_TESTS_SUBPROTOCOLPROBE_H
#define APPLICATION_TESTS_SUBPROTOCOLPROBE_H

#include "QX5200Protocol/QX5200Protocol.h"

#include "communication/SerialPacketDeframer.h"

#include <QByteArray>
#include <QList>
#include <QMetaMethod>
#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

// What a sub-protocol sends and signals, for its tests.

// A new dispatcher with one sub-protocol of type Protocol registered, which the dispatcher owns.
template <class Protocol>
Protocol* registeredSubProtocol(std::unique_ptr<quorix::QX5200Protocol::QX5200Protocol>& dispatcher) {
    dispatcher = std::make_unique<quorix::QX5200Protocol::QX5200Protocol>();
    auto* protocol = new Protocol(dispatcher.get());
    dispatcher->registerSubProtocol(protocol);
    return protocol;
}

// The frames of every byte array a send signal carried, in order (from a QSignalSpy).
inline std::vector<std::vector<uint8_t>> framesOf(const QList<QList<QVariant>>& emitted) {
    std::vector<std::vector<uint8_t>> frames;
    communication::SerialPacketDeframer deframer;
    for (const QList<QVariant>& arguments : emitted) {
        const QByteArray bytes = arguments.at(0).toByteArray();
        deframer.processChunk(
            reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()),
            [&](const uint8_t* data, size_t size) { frames.emplace_back(data, data + size); });
    }
    return frames;
}

// Connects a counter to one signal of a sub-protocol.
template <class Protocol>
using SignalCounter = std::function<void(Protocol&, int&)>;

template <class Protocol, class Signal>
SignalCounter<Protocol> counterOf(Signal signal) {
    return [signal](Protocol& protocol, int& count) {
        QObject::connect(&protocol, signal, &protocol, [&count] { ++count; });
    };
}

// Counts every signal an object declares beyond its base classes.
class SignalSink : public QObject {
    Q_OBJECT
public:
    int hits = 0;

    void listenTo(const QObject* sender) {
        const QMetaObject* meta = sender->metaObject();
        const QMetaMethod hit = metaObject()->method(metaObject()->indexOfSlot("hit()"));
        for (int index = meta->methodOffset(); index < meta->methodCount(); ++index) {
            if (meta->method(index).methodType() == QMetaMethod::Signal)
                connect(sender, meta->method(index), this, hit);
        }
    }

public Q_SLOTS:
    void hit() { ++hits; }
};

#endif
