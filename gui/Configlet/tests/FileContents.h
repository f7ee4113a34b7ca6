#ifndef CONFIGLET_TESTS_FILECONTENTS_H
#define CONFIGLET_TESTS_FILECONTENTS_H

#include <QByteArray>
#include <QFile>
#include <QString>

// A file's bytes, empty when it cannot be read.
inline QByteArray fileContents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#endif
