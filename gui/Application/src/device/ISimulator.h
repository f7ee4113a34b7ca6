#ifndef APPLICATION_DEVICE_ISIMULATOR_H
#define APPLICATION_DEVICE_ISIMULATOR_H

#include "application/application_export.h"

#include <QObject>
#include <QSharedPointer>

namespace common_messages::balancing {
class CSet;
}
namespace common_messages::simulation {
class CParameters;
}

namespace quorix::Application {

class Device;

// Interface of a simulated unit as the front end sees it. Nothing creates one yet; the accessors give null.
class APPLICATION_EXPORT ISimulator : public QObject {
    Q_OBJECT

public:
    // The device is not kept.
    explicit ISimulator(const QSharedPointer<Device>& device);
    ~ISimulator() override;

    const common_messages::balancing::CSet* getCachedActiveSet() const;
    const common_messages::simulation::CParameters* getCachedParameters() const;

Q_SIGNALS:
    void signalActiveSetIndication();
    void signalActiveSetResponse();
};

} // namespace quorix::Application

#endif
