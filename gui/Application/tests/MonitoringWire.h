#ifndef APPLICATION_TESTS_MONITORINGWIRE_H
#define APPLICATION_TESTS_MONITORINGWIRE_H

#include "QX5200Protocol/DataMonitoringProtocol.h"
#include "QX5200Protocol/QX5200Protocol.h"
#include "WireBytes.h"
#include "datamonitoring/DataMonitoringApplication.h"

#include "communication/DataMonitoring/DataMessage.h"
#include "communication/DataMonitoring/MonitoringSetMessage.h"
#include "communication/DataMonitoring/MonitoringStatusMessage.h"

// A dispatcher with its data-monitoring sub-protocol and an application without device, fed with encoded
// messages as a unit would send them.
struct MonitoringWire {
    quorix::QX5200Protocol::QX5200Protocol dispatcher;
    quorix::QX5200Protocol::DataMonitoringProtocol* protocol =
        new quorix::QX5200Protocol::DataMonitoringProtocol(&dispatcher);
    quorix::Application::DataMonitoringApplication application{nullptr};

    MonitoringWire() {
        dispatcher.registerSubProtocol(protocol);
        application.setProtocol(protocol);
    }

    // On the stream, as an indication unless base says otherwise.
    template <class Message>
    void deliver(const typename Message::RecordType& record,
                 communication::TMessageBaseType base = communication::INDICATION) {
        Message message;
        message.setData(record);
        message.setupCommonHeader(1, base, 0, 0);
        dispatcher.processTcpData(framed(message));
    }

    void deliverStatus(bool module1Started, bool module2Started) {
        common_types::monitoring::MonitoringStatus status;
        status.setStarted(0, module1Started);
        status.setStarted(1, module2Started);
        deliver<communication::DataMonitoring::MonitoringStatusMessage>(status);
    }

    // A supervision datagram whose sample i is (first + i) in the AE arrays and (first + 1000 + i) in the
    // crash arrays, module 2's plus 100.
    void deliverData(quint32 sequenceNumber, quint16 samplesPerMessage, quint16 count = 32,
                     quint16 first = 1) {
        communication::DataMonitoring::DataMessage message;
        message.setupCommonHeader(1, communication::INDICATION, 0, 0);
        common_types::monitoring::Data& data = message.getData();
        data.setSequenceNumber(sequenceNumber);
        data.setSampleCount(count);
        data.setSamplesPerMessage(samplesPerMessage);
        common_types::monitoring::OutData& samples = *data.getOutData();
        for (quint16 i = 0; i < count; ++i) {
            samples.setAEModule1(i, quint16(first + i));
            samples.setCrashModule1(i, quint16(first + 1000 + i));
            samples.setAEModule2(i, quint16(first + 100 + i));
            samples.setCrashModule2(i, quint16(first + 1100 + i));
        }
        dispatcher.processUdpData(unframed(message));
    }
};

#endif
