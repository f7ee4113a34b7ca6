#ifndef CONFIGLET_TESTS_JOBEVENTS_H
#define CONFIGLET_TESTS_JOBEVENTS_H

// A job's signals recorded as text in the order they came: states as numbers, errors, finished.

#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>

#include <functional>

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

// The job's signals in the order they came: states as numbers, "error <hex> text", "hostKeyMismatch",
// "finished <hex> text"; transfer progress (the given signal) separately, with the state it came in.
class Recorder : public QObject {
public:
    template <class JobType, class ProgressSignal>
    void watch(JobType* job, ProgressSignal transferProgressed) {
        connect(job, &JobType::stateChanged, this, [this](typename JobType::State state) {
            m_state = int(state);
            events << QString::number(m_state);
        });
        connect(job, &JobType::error, this, [this](int code, const QString& text) {
            events << QStringLiteral("error %1 %2").arg(code, 0, 16).arg(text);
        });
        connect(job, &JobType::hostKeyMismatch, this,
                [this] { events << QStringLiteral("hostKeyMismatch"); });
        connect(job, transferProgressed, this, [this](int, int total, int size) {
            transferStates << m_state;
            lastTransfer = {total, size};
            if (onTransfer)
                onTransfer();
        });
        connect(job, &JobType::finished, this, [this](int code, const QString& text) {
            events << QStringLiteral("finished %1 %2").arg(code, 0, 16).arg(text);
            ++finishedCount;
        });
    }

    QStringList events;
    QList<int> transferStates;
    QPair<int, int> lastTransfer;
    int finishedCount = 0;
    std::function<void()> onTransfer;

private:
    int m_state = 0;
};

} // namespace jobevents

#endif
