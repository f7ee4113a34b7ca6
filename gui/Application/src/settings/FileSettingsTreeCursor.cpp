/*
 * Holds the in-memory settings tree as QObject nodes whose children are sorted by name, so lookups
 * use binary search and insertions keep the order. Paths are split on '/' and walked from the node
 * they are called on: setValue creates missing nodes on the way, while find, value and contains
 * only follow existing ones. Each node is the QObject child of its parent node, so deleting a node
 * frees its subtree. collect and allKeys flatten the tree back into full paths, taking only
 * childless nodes as keys.
 */
#include "settings/FileSettingsTreeCursor.h"

#include <QStringTokenizer>

#include <algorithm>

namespace quorix::Application::settings {

namespace {

// Joins without a leading '/': ("", "a") gives "a", ("a", "b") gives "a/b".
QString joinedPath(const QString& prefix, const QString& name) {
    return prefix.isEmpty() ? name : prefix + QLatin1Char('/') + name;
}

} // namespace

// A child's QObject parent is its parent node, so deleting a node deletes everything below it;
// only a root uses owner. The root's depth is -1, so its direct children have depth 0.
FileSettingsTreeCursor::FileSettingsTreeCursor(QObject* owner, FileSettingsTreeCursor* parentNode,
                                               const QString& name)
    : QObject(parentNode ? parentNode : owner)
    , m_parentNode(parentNode)
    , m_depth(parentNode ? parentNode->m_depth + 1 : -1)
    , m_name(name) {}

FileSettingsTreeCursor* FileSettingsTreeCursor::parentNode() const {
    return m_parentNode;
}

QString FileSettingsTreeCursor::name() const {
    return m_name;
}

int FileSettingsTreeCursor::depth() const {
    return m_depth;
}

QVariant FileSettingsTreeCursor::value() const {
    return m_value;
}

// A node with no children counts as a key, so a group emptied by remove() turns back into a key; a
// key that gains children becomes a group, and its own value is no longer collected.
bool FileSettingsTreeCursor::isKey() const {
    return m_children.isEmpty();
}

QVector<FileSettingsTreeCursor*>::const_iterator FileSettingsTreeCursor::lowerBound(QStringView name) const {
    // The binary search holds only because child() inserts at this same position, keeping the
    // names in ascending compare() order.
    return std::lower_bound(m_children.cbegin(), m_children.cend(), name,
                            [](const FileSettingsTreeCursor* node, QStringView part) {
                                return QStringView(node->m_name).compare(part) < 0;
                            });
}

FileSettingsTreeCursor* FileSettingsTreeCursor::findChild(QStringView name) const {
    const auto found = lowerBound(name);
    // lowerBound gives the first name not less than the one sought, so equality still has to be
    // checked.
    return found != m_children.cend() && (*found)->m_name == name ? *found : nullptr;
}

FileSettingsTreeCursor* FileSettingsTreeCursor::find(QStringView path) const {
    const FileSettingsTreeCursor* node = this;
    for (const QStringView part : QStringTokenizer(path, u'/')) {
        node = node->findChild(part);
        if (!node)
            return nullptr;
    }
    return const_cast<FileSettingsTreeCursor*>(node);
}

FileSettingsTreeCursor* FileSettingsTreeCursor::child(QStringView name) {
    const auto position = lowerBound(name);
    if (position != m_children.cend() && (*position)->m_name == name)
        return *position;
    auto* node = new FileSettingsTreeCursor(nullptr, this, name.toString());
    // Inserting at the lower bound keeps the children sorted: with children "a" and "c",
    // child("b") lands at index 1.
    m_children.insert(position - m_children.cbegin(), node);
    return node;
}

void FileSettingsTreeCursor::setValue(const QString& path, const QVariant& value) {
    FileSettingsTreeCursor* node = this;
    // Missing intermediate nodes are created with invalid values; an existing key on the way
    // becomes a group once it gets a child.
    for (const QStringView part : QStringTokenizer(path, u'/'))
        node = node->child(part);
    node->m_value = value;
}

QVariant FileSettingsTreeCursor::value(const QString& path, const QVariant& defaultValue) const {
    const FileSettingsTreeCursor* node = find(path);
    return node ? node->m_value : defaultValue;
}

bool FileSettingsTreeCursor::contains(const QString& path) const {
    return find(path) != nullptr;
}

void FileSettingsTreeCursor::remove(const QString& path) {
    FileSettingsTreeCursor* node = find(path);
    // node == this only when the walk matched no part; stopping there keeps this node, which may
    // be a root with no parent node, from being deleted.
    if (!node || node == this)
        return;
    FileSettingsTreeCursor* parent = node->m_parentNode;
    // The pointer leaves m_children before the delete, so the parent never holds a freed node.
    parent->m_children.removeOne(node);
    delete node;
}

QStringList FileSettingsTreeCursor::childKeys() const {
    QStringList names;
    for (const FileSettingsTreeCursor* node : m_children) {
        if (node->isKey())
            names.append(node->m_name);
    }
    return names;
}

QStringList FileSettingsTreeCursor::childGroups() const {
    QStringList names;
    for (const FileSettingsTreeCursor* node : m_children) {
        if (!node->isKey())
            names.append(node->m_name);
    }
    return names;
}

QStringList FileSettingsTreeCursor::allKeys() const {
    QStringList keys;
    collectKeys(QString(), keys);
    return keys;
}

void FileSettingsTreeCursor::collectKeys(const QString& prefix, QStringList& keys) const {
    for (const FileSettingsTreeCursor* node : m_children) {
        const QString path = joinedPath(prefix, node->m_name);
        if (node->isKey())
            keys.append(path);
        else
            node->collectKeys(path, keys);
    }
}

void FileSettingsTreeCursor::collect(QMap<QString, QVariant>& content) const {
    QString path;
    collect(path, content);
}

// One path buffer serves the whole walk: each child appends "/name" (no '/' at the top) and
// truncates back afterwards. With path "a" and children "b" and "c", it holds "a/b", then "a",
// then "a/c".
void FileSettingsTreeCursor::collect(QString& path, QMap<QString, QVariant>& content) const {
    const qsizetype prefixLength = path.size();
    for (const FileSettingsTreeCursor* node : m_children) {
        if (prefixLength > 0)
            path.append(QLatin1Char('/'));
        path.append(node->m_name);
        if (node->isKey())
            content.insert(content.cend(), path, node->m_value);
        else
            node->collect(path, content);
        path.truncate(prefixLength);
    }
}

void FileSettingsTreeCursor::clear() {
    // Each deleted child frees its subtree through QObject ownership; the vector is cleared after
    // so no freed pointer remains.
    qDeleteAll(m_children);
    m_children.clear();
}

} // namespace quorix::Application::settings
