#ifndef QX5200PROTOCOL_MESSAGES_DATAMONITORING_CHANNELPERCENT_H
#define QX5200PROTOCOL_MESSAGES_DATAMONITORING_CHANNELPERCENT_H

#include "QX5200Protocol/messages/common/ReflectProperties.h"

// A percent property over a record field in twentieths, with its editor metadata. Each macro ends in
// "public:". The source file defines the members with QX_DEFINE_PERCENT_METADATA and
// QX_DEFINE_CLAMPED_PERCENT_PROP (ReflectMacros.h), the class first.
#define QX_PERCENT_METADATA(Name)                                                                            \
public:                                                                                                      \
    double get##Name() const;                                                                                \
    Q_INVOKABLE double get##Name##MinValue() const;                                                          \
    Q_INVOKABLE double get##Name##MaxValue() const;                                                          \
    Q_INVOKABLE double get##Name##MinStepSize() const {                                                      \
        return 0.1;                                                                                          \
    }                                                                                                        \
    Q_INVOKABLE int get##Name##Decimals() const {                                                            \
        return 1;                                                                                            \
    }                                                                                                        \
    int get##Name##PercentMultiplier() const {                                                               \
        return 20;                                                                                           \
    }

// Clamped into its range, stored without notification.
#define QX_CLAMPED_PERCENT_PROP(name, Name)                                                                  \
    Q_PROPERTY(double name READ get##Name WRITE set##Name)                                                   \
    QX_PERCENT_METADATA(Name)                                                                                \
    void set##Name(double value);

#endif
