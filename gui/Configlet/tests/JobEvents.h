#ifndef CONFIGLET_TESTS_JOBEVENTS_H
#define CONFIGLET_TESTS_JOBEVENTS_H

// A job's signals recorded as text in the order they came: states as numbers, errors, finished.

#include <QStringList>

namespace jobevents {

// Whether the events are the expected ones; an expected event ending in "*" stands for any text from there
// on, such as an SSH error's.
inline bool match(const QStringList& events, const QStringList& expected) {
    if (events.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QString& want = expected.at(i);
        if (want.endsWith(u'*') ? !events.at(i).startsWith(want.chopped(1)) : events.at(i) != want)
            return false;
    }
    return true;
}

// The state the job was in last, 0 when it never changed it.
inline int lastState(const QStringList& events) {
    int state = 0;
    for (const QString& event : events) {
        bool isState = false;
        const int value = event.toInt(&isState);
        if (isState)
            state = value;
    }
    return state;
}

} // namespace jobevents

#endif
