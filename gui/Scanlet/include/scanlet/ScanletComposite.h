#ifndef SCANLET_SCANLETCOMPOSITE_H
#define SCANLET_SCANLETCOMPOSITE_H

#include "scanlet/ScanletInterface.h"

#include <log4cxx/logger.h>

#include <QList>

namespace quorix::Scanlet {

// Fans a search out to its finders and passes each finder's result through as it comes. The results
// are not merged: behind a Scanlet each partial list is compared with the whole previous list, so the
// chain is built with one finder.
class SCANLET_EXPORT ScanletComposite : public ScanletInterface {
    Q_OBJECT
public:
    explicit ScanletComposite(QObject* parent = nullptr);
    ~ScanletComposite() override;

    // The finder is not owned.
    void addScanlet(ScanletInterface* scanlet) { m_scanlets.append(scanlet); }

    // Initialises every finder, also after one has failed; true when all succeeded.
    bool init() override;
    void done() override;
    using ScanletInterface::sendSearchRequest;
    void sendSearchRequest(quint32 timeout) override;
    // Passed on to every finder added so far.
    void setMaxFoundDevices(int maxFoundDevices) override;

private Q_SLOTS:
    void onSearchResultReceived(const quorix::Scanlet::DeviceInfoPtrList& foundDevices);

private:
    static const log4cxx::LoggerPtr& getLogger();

    QList<ScanletInterface*> m_scanlets;
};

} // namespace quorix::Scanlet

#endif
