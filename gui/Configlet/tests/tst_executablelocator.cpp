// The executable search over a temporary tree with a controlled PATH and PATHEXT.
#include "configlet/utils/ExecutableLocator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using quorix::Configlet::utils::ExecutableLocator;

// Each row builds a small tree in a temporary directory, points PATH, PATHEXT and the current
// directory into it, and compares the result of find with the expected file.
class tst_ExecutableLocator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void find_data();
    void find();

private:
    QString m_originalDirectory;
    QByteArray m_originalPath;
};

// Saves the current directory and PATH, which rows overwrite; cleanupTestCase puts them back and
// unsets PATHEXT.
void tst_ExecutableLocator::initTestCase() {
    m_originalDirectory = QDir::currentPath();
    m_originalPath = qgetenv("PATH");
}

void tst_ExecutableLocator::cleanupTestCase() {
    QDir::setCurrent(m_originalDirectory);
    qputenv("PATH", m_originalPath);
    qunsetenv("PATHEXT");
}

void tst_ExecutableLocator::find_data() {
    // Files under the tree ("name" executable, "name:644" not, "name/" a directory); PATH entries
    // relative to the tree joined by ':'; PATHEXT (null: unset); the name; the expected file, relative to
    // the tree ("" for none). The current directory is the tree's "cwd".
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("pathExt");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // PATH "b:a" lists b first, so b/tool wins over a/tool.
    QTest::newRow("first directory wins") << QStringList{"a/tool", "b/tool"} << "b:a" << QString() << "tool"
                                          << "b/tool";
    // Empty entries, a missing b and "a/./" must not stop the search from reaching a.
    QTest::newRow("empty and repeated entries")
        << QStringList{"a/tool"} << "::b:b//:a/./:b" << QString() << "tool"
        << "a/tool";
    // cwd is not in PATH, yet its tool is found before a/tool.
    QTest::newRow("current directory first")
        << QStringList{"cwd/tool", "a/tool"} << "a" << QString() << "tool"
        << "cwd/tool";
    // a/tool lacks the execute bit and b/tool is a directory, so the search goes on to c.
    QTest::newRow("not executable, a directory")
        << QStringList{"a/tool:644", "b/tool/", "c/tool"} << "a:b:c" << QString() << "tool"
        << "c/tool";
    // The bare name is tried before any PATHEXT suffix.
    QTest::newRow("bare name before extension") << QStringList{"a/tool.sh", "a/tool"} << "a"
                                                << ".SH;.py"
                                                << "tool"
                                                << "a/tool";
    // Suffixes are tried in lower case, so ".SH" finds tool.sh.
    QTest::newRow("extension, lower case") << QStringList{"a/tool.sh"} << "a"
                                           << ".PY;.SH"
                                           << "tool"
                                           << "a/tool.sh";
    // Without PATHEXT no suffix is tried, so tool.sh is not found.
    QTest::newRow("no extension without PATHEXT") << QStringList{"a/tool.sh"} << "a" << QString() << "tool"
                                                  << "";
    QTest::newRow("name with its extension") << QStringList{"a/tool.sh"} << "a"
                                             << ".sh"
                                             << "tool.sh"
                                             << "a/tool.sh";
    QTest::newRow("nothing found") << QStringList{"a/other"} << "a"
                                   << ".sh"
                                   << "tool"
                                   << "";
    // An empty name finds nothing, even with a tool in PATH.
    QTest::newRow("empty name") << QStringList{"a/tool"} << "a" << QString() << ""
                                << "";
}

void tst_ExecutableLocator::find() {
    QFETCH(QStringList, files);
    QFETCH(QString, path);
    QFETCH(QString, pathExt);
    QFETCH(QString, name);
    QFETCH(QString, expected);

    QTemporaryDir tree;
    QVERIFY2(tree.isValid(), qPrintable(tree.errorString()));
    const QDir root(tree.path());
    QVERIFY(root.mkpath(QStringLiteral("cwd")));
    // "a/tool:644" creates a/tool without the owner's execute bit, "b/tool/" creates a directory,
    // and any other entry creates an empty executable file.
    for (const QString& entry : files) {
        const QString file = entry.section(u':', 0, 0);
        if (file.endsWith(u'/')) {
            QVERIFY(root.mkpath(file));
            continue;
        }
        QVERIFY(root.mkpath(QFileInfo(file).path()));
        QFile out(root.filePath(file));
        QVERIFY2(out.open(QIODevice::WriteOnly), qPrintable(out.errorString()));
        out.close();
        const bool executable = !entry.endsWith(QLatin1String(":644"));
        QVERIFY(out.setPermissions(QFile::ReadOwner | QFile::WriteOwner |
                                   (executable ? QFile::ExeOwner : QFile::Permissions())));
    }
    QStringList entries;
    // Each entry becomes absolute under the tree; for example "::b" gives two empty entries and
    // "<tree>/b". Empty entries stay empty, so the locator sees them as they are.
    for (const QString& entry : path.split(u':'))
        entries << (entry.isEmpty() ? QString() : root.filePath(entry));
    qputenv("PATH", entries.join(u':').toLocal8Bit());
    if (pathExt.isNull())
        qunsetenv("PATHEXT");
    else
        qputenv("PATHEXT", pathExt.toLocal8Bit());
    // Makes the tree's cwd the current directory, which the "current directory first" row relies
    // on.
    QVERIFY(QDir::setCurrent(root.filePath(QStringLiteral("cwd"))));

    const QString found = ExecutableLocator().find(name);
    // Restored before the comparison, so a failing row does not leave the process inside a tree
    // that is about to be removed.
    QDir::setCurrent(m_originalDirectory);
    // The expected file as a cleaned absolute path, or a null string when nothing should be found.
    QCOMPARE(found, expected.isEmpty() ? QString() : QDir::cleanPath(root.filePath(expected)));
}

QTEST_GUILESS_MAIN(tst_ExecutableLocator)
#include "tst_executablelocator.moc"
