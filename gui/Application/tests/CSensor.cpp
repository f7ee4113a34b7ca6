/*
 * Defines CSensor's int, percent and text properties through the QX_DEFINE macros.
 */
#include "CSensor.h"

QX_DEFINE_INT_PROP(CSensor, limit, Limit)
QX_DEFINE_INT_PROP(CSensor, offset, Offset)
QX_DEFINE_INT_PROP(CSensor, hours, Hours)
QX_DEFINE_PERCENT_PROP(CSensor, level, Level)
QX_DEFINE_TEXT_PROP(CSensor, name, Name)
