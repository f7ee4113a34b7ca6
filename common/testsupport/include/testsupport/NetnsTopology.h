#ifndef TESTSUPPORT_NETNSTOPOLOGY_H
#define TESTSUPPORT_NETNSTOPOLOGY_H

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace quorix::testsupport {

// Links, addresses, routes and settings of one test case inside the namespaces tools/netns-run made
// (QUORIX_NETNS_PC, QUORIX_NETNS_UNITS). Only namespaces named qxt-* are touched; cleanup() removes
// what the case made, and so does the destructor.
class NetnsTopology {
public:
    NetnsTopology();
    ~NetnsTopology();
    NetnsTopology(const NetnsTopology&) = delete;
    NetnsTopology& operator=(const NetnsTopology&) = delete;

    // The names of the pc side's links: every one of them is qxpc<n>.
    static bool isTopologyInterface(const QString& name);
    // True when the test runs in a namespace of its own that shows only lo and links made here. Run it
    // in initTestCase before anything is sent; the reason of a failure goes to reason.
    static bool verifyIsolated(QString* reason);

    QString pcNamespace() const { return m_pc; }
    QStringList unitNamespaces() const { return m_units; }

    // A veth pair qxpc<index> (pc side) and qxu<index> (in unitNamespace), both up, with the given
    // addresses in CIDR form ("10.231.1.1/24"); an empty address leaves that side without one.
    bool link(int index, const QString& unitNamespace, const QString& pcAddress, const QString& unitAddress);
    // "ip -n ns <arguments>".
    bool ip(const QString& ns, const QStringList& arguments);
    // Many ip commands at once ("addr add ..." per line), for plant-sized set-ups.
    bool ipBatch(const QString& ns, const QStringList& commands);
    // Sets key=value with sysctl inside ns and restores the old value in cleanup().
    bool sysctl(const QString& ns, const QString& key, const QString& value);
    // A unit namespace's power loss: deletes it (its links and every socket in it go without a packet),
    // waits downMs, makes it again with lo up and applies again what link(), ip(), ipBatch() and sysctl()
    // did for it. Nothing may run in it any more.
    bool recreateNamespace(const QString& name, int downMs);
    void cleanup();
    QString errorString() const { return m_errorString; }

private:
    // What was done for a unit namespace, to do again after recreateNamespace().
    struct Step {
        enum Kind { Link, Ip, IpBatch, Sysctl } kind;
        int index;
        QStringList arguments;
    };

    bool addLink(int index, const QString& unitNamespace, const QString& pcAddress,
                 const QString& unitAddress);
    bool runIp(const QString& ns, const QStringList& arguments);
    bool runIpBatch(const QString& ns, const QStringList& commands);
    bool setSysctl(const QString& ns, const QString& key, const QString& value, QString* old);
    bool replay(const QString& ns, const Step& step);
    void record(const QString& ns, const Step& step);
    bool run(const QString& program, const QStringList& arguments, QString* output = nullptr,
             const QByteArray& input = QByteArray());
    bool refuses(const QString& ns);

    QString m_pc;
    QStringList m_units;
    // Deleting the pc side of a veth pair deletes both sides with their addresses and routes.
    QStringList m_pcLinks;
    QList<QPair<QString, QString>> m_sysctlRestores; // namespace, "key=value"
    QMap<QString, QList<Step>> m_steps;
    QString m_errorString;
};

} // namespace quorix::testsupport

#endif
