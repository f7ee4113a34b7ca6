#ifndef ORVA_ORVAOCXFACTORY_H
#define ORVA_ORVAOCXFACTORY_H

#include "OrvaClassIds.h"
#include "orva_export.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>

class QWidget;

// Makes the library's controls. Creating it registers the meta types and settings formats the
// controls need; a host keeps it alive while any control lives.
class ORVA_EXPORT OrvaOcxFactory : public QObject {
    Q_OBJECT
    Q_CLASSINFO("TypeLibraryID", ORVA_TYPE_LIBRARY_ID)
    Q_CLASSINFO("AppID", ORVA_APPLICATION_ID)

public:
    explicit OrvaOcxFactory(QObject* parent = nullptr);
    ~OrvaOcxFactory() override;

    // A new control for the key "OrvaOcx", null for any other key.
    Q_INVOKABLE QWidget* createObject(const QString& key, QWidget* parent);
    Q_INVOKABLE QStringList featureList() const;
};

// The library's entry point: a new factory, owned by the caller.
extern "C" Q_DECL_EXPORT QObject* orva_create_factory();
// The control's Version, BuildNumber, BuildDate and ApiVersion without making a control, so that a host
// answers --version without a display or logging; false when the embedded record cannot be read.
extern "C" Q_DECL_EXPORT bool orva_build_information(QVariantMap* information);

#endif
