#ifndef QX5200PROTOCOL_MESSAGES_DATAMONITORING_CHANNELPERCENT_H
#define QX5200PROTOCOL_MESSAGES_DATAMONITORING_CHANNELPERCENT_H

#include "QX5200Protocol/messages/common/ReflectMacros.h"

// A percent property over a record field in twentieths, with its editor metadata. Each macro ends in
// "public:".
#define QX_PERCENT_METADATA(Name)                                                                            \
public:                                                                                                      \
    double get##Name() const {                                                                               \
        return qx::Percent<20>::toDouble(m_impl->get##Name());                                               \
    }                                                                                                        \
    Q_INVOKABLE double get##Name##MinValue() const {                                                         \
        return qx::Percent<20>::toDouble(m_impl->get##Name##MinValue());                                     \
    }                                                                                                        \
    Q_INVOKABLE double get##Name##MaxValue() const {                                                         \
        return qx::Percent<20>::toDouble(m_impl->get##Name##MaxValue());                                     \
    }                                                                                                        \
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
    void set##Name(double value) {                                                                           \
        qx::setScaled<20>(*m_impl, &Record::set##Name,                                                       \
                          std::clamp(value, get##Name##MinValue(), get##Name##MaxValue()), #name);           \
    }

#endif
