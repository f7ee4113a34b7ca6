/*
 * Builds and owns the unit discovery chain. The constructor nests a QX5200NetFinder in a
 * ScanletComposite and hands that composite to the Scanlet member. init() starts the Scanlet and
 * records whether it succeeded, and done() stops both the Scanlet and any adapter finder.
 * adapterFinder() creates the QX4200 adapter finder on first use and keeps it outside the
 * composite, so its results are not part of the Scanlet's chain.
 */
#include "device/DiscoveryChain.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "scanlet/ScanletComposite.h"
#include "scanlet/qx4200/QX4200NetFinder.h"
#include "scanlet/qx5200/QX5200NetFinder.h"

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Application {

// The initialiser order follows the declaration order, so m_composite exists before m_finder is
// created with it as parent.
DiscoveryChain::DiscoveryChain(QObject* parent)
    : QObject(parent)
    , m_scanlet(this)
    , m_composite(new Scanlet::ScanletComposite(this))
    , m_finder(new Scanlet::QX5200NetFinder(m_composite)) {
    m_composite->addScanlet(m_finder);
    m_scanlet.setScanlet(m_composite);
}

DiscoveryChain::~DiscoveryChain() {
    done();
}

const log4cxx::LoggerPtr& DiscoveryChain::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Application.DiscoveryChain");
    return logger;
}

// After a success, repeated calls return true without starting again; after a failure, the next
// call tries again.
bool DiscoveryChain::init() {
    if (m_initialised)
        return true;
    m_initialised = m_scanlet.init();
    if (!m_initialised)
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "discovery could not be started");
    return m_initialised;
}

// The adapter finder is stopped even when the chain never started, because adapterFinder() works
// without init(). Clearing the flag lets done() run twice: once explicitly and once from the
// destructor.
void DiscoveryChain::done() {
    if (m_adapterFinder)
        m_adapterFinder->done();
    if (!m_initialised)
        return;
    m_scanlet.done();
    m_initialised = false;
}

// The first successful call fixes the address: later calls return the kept finder whatever address
// they pass.
Scanlet::QX4200NetFinder* DiscoveryChain::adapterFinder(const QHostAddress& localAddress) {
    if (m_adapterFinder)
        return m_adapterFinder;
    auto* finder = new Scanlet::QX4200NetFinder(0, localAddress, localAddress, 0, 0, this);
    if (!finder->init()) {
        m_adapterError = finder->errorString();
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "adapter finder not started on %s: %s",
                                   qPrintable(localAddress.toString()), qPrintable(m_adapterError));
        // A finder that failed to bind is not kept, so a later call can try again; m_adapterError
        // holds the reason until a success clears it.
        delete finder;
        return nullptr;
    }
    m_adapterError.clear();
    m_adapterFinder = finder;
    return finder;
}

} // namespace quorix::Application
