// The settings store against QSettings with the same registered XML format (the same read and write
// functions), on a store of 2,000 keys in 200 groups: load and save after one change, lookups, and a
// sync with nothing changed.
#include "QX5200Protocol/messages/common/Enums.h"
#include "settings/QuorixSettings.h"

#include <benchmark/benchmark.h>
#include <log4cxx/logmanager.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

using quorix::Application::Enums;
using quorix::Application::settings::QuorixSettings;

namespace {

// 200 groups of 10 keys make the 2,000 keys.
const int groupCount = 200;
const int keysPerGroup = 10;

struct Key {
    QString group;
    QString key;
    QString path;
};

// key % 5 picks the type, so each group's keys 0 to 9 give every type twice: group 3, key 7 is the
// double 3.7; key 8 is Direction(2); key 4 is true and key 9 false.
QVariant sampleValue(int group, int key) {
    switch (key % 5) {
    case 0:
        return QStringLiteral("text of group %1 key %2").arg(group).arg(key);
    case 1:
        return group * 1000 + key;
    case 2:
        return group + key / 10.0;
    case 3:
        return QVariant::fromValue(Enums::Direction(key % 3));
    default:
        return key % 2 == 0;
    }
}

// One XML file per store kind, both with the same 2,000 keys.
class Files {
public:
    Files() {
        // Registered before sampleValue builds Direction values and before they are written.
        Enums::registerMetaTypes();
        QMap<QString, QVariant> map;
        for (int group = 0; group < groupCount; ++group) {
            for (int key = 0; key < keysPerGroup; ++key) {
                // Groups spread over 20 pages, ten groups each: group 47 is "Page7/Group47", and
                // its key 3 has the path "Page7/Group47/key3".
                Key entry{QStringLiteral("Page%1/Group%2").arg(group % 20).arg(group),
                          QStringLiteral("key%1").arg(key), QString()};
                entry.path = entry.group + QLatin1Char('/') + entry.key;
                map.insert(entry.path, sampleValue(group, key));
                keys.push_back(entry);
            }
        }
        // Named after the "ORVA" name that store() passes together with the same directory.
        write(directory.filePath(QStringLiteral("ORVA.xml")), map);
        qsettingsPath = directory.filePath(QStringLiteral("QSettings.xml"));
        write(qsettingsPath, map);
    }

    // Every call loads a new store from the directory; the caller owns it.
    std::unique_ptr<QuorixSettings> store() const {
        return std::unique_ptr<QuorixSettings>(QuorixSettings::createQuorixSettings(
            QString(), QStringLiteral("ORVA"), QCoreApplication::instance(), directory.path(),
            QSettings::UserScope));
    }

    QTemporaryDir directory;
    QString qsettingsPath;
    std::vector<Key> keys;

private:
    static void write(const QString& path, const QMap<QString, QVariant>& map) {
        QFile file(path);
        // Stopping here keeps every benchmark from measuring an empty or partial store.
        if (!file.open(QIODevice::WriteOnly) || !QuorixSettings::writeXmlSettings(file, map))
            std::abort();
    }
};

const Files& files() {
    // Built on the first benchmark's call, which comes before its timed loop.
    static const Files instance;
    return instance;
}

void BM_LoadAndSyncOneChange_Quorix(benchmark::State& state) {
    const Files& data = files();
    int round = 0;
    for (auto _ : state) {
        auto settings = data.store();
        // ++round gives each iteration a value unlike the one in the file, so sync always has one
        // real change to write.
        settings->setValue(QStringLiteral("Page7/Group7"), QStringLiteral("key1"), ++round);
        settings->sync();
    }
}
// Real time, because loading and writing the file spend time outside the CPU.
BENCHMARK(BM_LoadAndSyncOneChange_Quorix)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadAndSyncOneChange_QSettings(benchmark::State& state) {
    const Files& data = files();
    int round = 0;
    for (auto _ : state) {
        QSettings settings(data.qsettingsPath, QuorixSettings::xmlFormat());
        settings.setValue(QStringLiteral("Page7/Group7/key1"), ++round);
        settings.sync();
    }
}
BENCHMARK(BM_LoadAndSyncOneChange_QSettings)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Value_Quorix(benchmark::State& state) {
    const Files& data = files();
    auto settings = data.store();
    size_t next = 0;
    for (auto _ : state) {
        const Key& key = data.keys[next];
        benchmark::DoNotOptimize(settings->value(key.group, key.key));
        // Cycles through all 2,000 keys in order and wraps, so no single key is looked up over and
        // over.
        next = (next + 1) % data.keys.size();
    }
}
BENCHMARK(BM_Value_Quorix);

void BM_Value_QSettings(benchmark::State& state) {
    const Files& data = files();
    QSettings settings(data.qsettingsPath, QuorixSettings::xmlFormat());
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(settings.value(data.keys[next].path));
        next = (next + 1) % data.keys.size();
    }
}
BENCHMARK(BM_Value_QSettings);

void BM_UnchangedSync_Quorix(benchmark::State& state) {
    auto settings = files().store();
    // The first sync before the loop leaves nothing pending, so the timed syncs find no changes.
    settings->sync();
    for (auto _ : state)
        settings->sync();
}
BENCHMARK(BM_UnchangedSync_Quorix)->Unit(benchmark::kMicrosecond);

void BM_UnchangedSync_QSettings(benchmark::State& state) {
    QSettings settings(files().qsettingsPath, QuorixSettings::xmlFormat());
    settings.sync();
    for (auto _ : state)
        settings.sync();
}
BENCHMARK(BM_UnchangedSync_QSettings)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Only errors are logged, so lower-level log output does not enter the timings.
    log4cxx::LogManager::getRootLogger()->setLevel(log4cxx::Level::getError());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
