#ifndef SCANLET_TESTS_NETNSFIXTURE_H
#define SCANLET_TESTS_NETNSFIXTURE_H

#include <QString>
#include <QStringList>

// Network namespaces of this test process, named "qxt-<pid>-<suffix>", removed on destruction. Nothing is
// configured in the namespace the test started in: links are made inside the namespaces.
class NetnsFixture {
public:
    NetnsFixture();
    ~NetnsFixture();
    NetnsFixture(const NetnsFixture&) = delete;
    NetnsFixture& operator=(const NetnsFixture&) = delete;

    // Creates the namespace with lo up; false (the reason in errorString()) when that is not possible.
    bool add(const QString& suffix);
    QString name(const QString& suffix) const;
    // Runs `ip -n <namespace of suffix> <arguments>`.
    bool ip(const QString& suffix, const QStringList& arguments);
    void removeAll();
    QString errorString() const { return m_errorString; }

private:
    bool run(const QStringList& arguments);
    // Namespaces of test processes that ended without cleaning up.
    static void removeStale();

    QString m_prefix;
    QStringList m_names;
    QString m_errorString;
};

// Moves the calling thread into a namespace of the fixture for its lifetime; sockets created meanwhile
// stay in that namespace.
class NetnsScope {
public:
    explicit NetnsScope(const QString& name);
    ~NetnsScope();
    NetnsScope(const NetnsScope&) = delete;
    NetnsScope& operator=(const NetnsScope&) = delete;

    bool entered() const { return m_entered; }

private:
    int m_original = -1;
    bool m_entered = false;
};

// The inode of the calling thread's network namespace.
quint64 currentNetnsInode();

#endif
