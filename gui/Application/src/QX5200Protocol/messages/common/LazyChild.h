#ifndef QX5200PROTOCOL_MESSAGES_COMMON_LAZYCHILD_H
#define QX5200PROTOCOL_MESSAGES_COMMON_LAZYCHILD_H

#include <memory>

namespace qx {

// A wrapper's child wrapper, built when it is first shown: a cached wrapper whose children nobody reads
// holds no child objects. Once built, the child keeps its address for the wrapper's life.
template <class Child>
class LazyChild {
public:
    LazyChild() = default;
    LazyChild(const LazyChild&) = delete;
    LazyChild& operator=(const LazyChild&) = delete;

    Child* get() const { return m_child.get(); }
    Child& make() {
        if (!m_child)
            m_child = std::make_unique<Child>();
        return *m_child;
    }

private:
    std::unique_ptr<Child> m_child;
};

} // namespace qx

#endif
