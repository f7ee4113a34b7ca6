/*
 * Implements the factory and the two C entry points. Constructing the factory registers the meta
 * types and settings file formats that the control needs. The destructor unregisters only the
 * Enums and RightsManager types. createObject makes an OrvaOcx only for the single known key, and
 * only while the class is not marked as not creatable. orva_build_information reads the build
 * record without any control existing.
 */
#include "OrvaOcxFactory.h"

#include "OrvaOcx.h"

#include "QX5200Protocol/messages/common/Enums.h"
#include "core/BuildInfo.h"
#include "core/GuiSettingsTypes.h"
#include "rights/RightsManager.h"
#include "settings/QuorixSettings.h"

#include <QMetaClassInfo>

namespace {

// This is the only key that createObject accepts and the only entry that featureList reports.
const QString controlKey = QStringLiteral("OrvaOcx");

// A missing "Creatable" class info counts as creatable; only the exact value "no" blocks creation.
// The class info shown on OrvaOcx has no such entry, so indexOfClassInfo returns -1 and this
// returns true.
bool isCreatable() {
    const QMetaObject& meta = OrvaOcx::staticMetaObject;
    const int index = meta.indexOfClassInfo("Creatable");
    return index < 0 || qstrcmp(meta.classInfo(index).value(), "no") != 0;
}

} // namespace

OrvaOcxFactory::OrvaOcxFactory(QObject* parent)
    : QObject(parent) {
    qRegisterMetaType<OrvaOcx*>("OrvaOcx*");
    quorix::Application::settings::QuorixSettings::registerCustomQSettingsFileFormats();
    quorix::Panelkit::GuiSettingsTypes::registerWithSettings();
    quorix::Application::Enums::registerMetaTypes();
    quorix::Application::RightsManager::registerMetaTypes();
}

// The OrvaOcx* type and the settings formats registered in the constructor are not undone here.
OrvaOcxFactory::~OrvaOcxFactory() {
    quorix::Application::Enums::unregisterMetaTypes();
    quorix::Application::RightsManager::unregisterMetaTypes();
}

QWidget* OrvaOcxFactory::createObject(const QString& key, QWidget* parent) {
    if (key != controlKey || !isCreatable())
        return nullptr;
    return new OrvaOcx(parent);
}

QStringList OrvaOcxFactory::featureList() const {
    return {controlKey};
}

QObject* orva_create_factory() {
    return new OrvaOcxFactory;
}

bool orva_build_information(QVariantMap* information) {
    quorix::Application::BuildInfo buildInfo;
    // When information is null or the record cannot be parsed, the function returns false and
    // leaves the map untouched.
    if (!information || !buildInfo.parse())
        return false;
    *information = {{QStringLiteral("Version"), buildInfo.version()},
                    {QStringLiteral("BuildNumber"), buildInfo.buildNumber()},
                    {QStringLiteral("BuildDate"), buildInfo.buildDate()},
                    {QStringLiteral("ApiVersion"), buildInfo.apiVersion()}};
    return true;
}
