#ifndef UNITSIM_SEARCHRESPONDER_H
#define UNITSIM_SEARCHRESPONDER_H

#include <QByteArray>
#include <QList>

namespace quorix::Simulator {

class FailureInjector;
struct UnitProfile;

// One datagram answering a search, sent after delayMs.
struct SearchAnswer {
    QByteArray datagram;
    int delayMs = 0;
};

// Answers the discovery text with one unframed search response per unit it speaks for, as each unit's
// failure mode has it.
class SearchResponder {
public:
    static const QByteArray SEARCH_REQUEST; // "find qx5200 devices", 19 bytes, no terminator

    // Exactly the 19 bytes.
    static bool isSearchRequest(const QByteArray& datagram);
    // Starts with "find" in any case: a search request, perhaps a broken one.
    static bool looksLikeSearchRequest(const QByteArray& datagram);
    static QByteArray searchResponse(const UnitProfile& profile);
    // The unit's answers under the search failure modes; failures may be null (a unit that works).
    static QList<SearchAnswer> answersFor(const UnitProfile& profile, const FailureInjector* failures);

    // failures, when given, is the unit's failure mode, read at each search.
    void addProfile(const UnitProfile* profile, const FailureInjector* failures = nullptr);
    // The answers of every profile, in the order they were added.
    QList<SearchAnswer> answers() const;

private:
    struct Speaker {
        const UnitProfile* profile;
        const FailureInjector* failures;
    };
    QList<Speaker> m_speakers;
};

} // namespace quorix::Simulator

#endif
