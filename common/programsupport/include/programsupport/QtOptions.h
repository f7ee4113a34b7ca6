#ifndef PROGRAMSUPPORT_QTOPTIONS_H
#define PROGRAMSUPPORT_QTOPTIONS_H

#include <QStringList>

namespace quorix::ProgramSupport {

// The arguments without the options QApplication takes for itself ("-platform xcb", "--style=fusion",
// "-reverse", ...), so that a program can parse its own options before the application object exists.
// The first argument, the program, is kept.
QStringList withoutQtOptions(const QStringList& arguments);

} // namespace quorix::ProgramSupport

#endif
