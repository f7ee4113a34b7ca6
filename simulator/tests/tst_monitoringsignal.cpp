/*
 * Tests a seeded generator that fills blocks of 16-bit samples per channel for two modules, each
 * given a monitoring set or null. Helpers collect one channel over many 32-sample blocks and
 * compute its mean and standard deviation. The tests check that equal seeds repeat, the AE floor
 * under different amplification, offset and low-pass settings, contact and gap events, the shape
 * of a crash burst, and the automatic cycle's timing. Most tests switch automatic mode off, so
 * only explicit triggers change the signal; automaticCycle leaves it on and moves time with skip.
 */
#include "unitsim/MonitoringModel.h"
#include "unitsim/MonitoringSignalGenerator.h"

#include <QTest>

#include <cmath>
#include <vector>

using namespace quorix::Simulator;
using common_types::monitoring::MonitoringSet;

namespace {

using Event = MonitoringSignalGenerator::Event;

// Samples of one channel over blocks of 32, with both modules' default sets.
std::vector<uint16_t> channelSamples(MonitoringSignalGenerator& generator, const MonitoringSet& set1,
                                     const MonitoringSet& set2, MonitoringSampleBlock::Channel channel,
                                     int blocks) {
    // The same block is passed to every generate call, and only the requested channel's samples
    // are appended after each round.
    std::vector<uint16_t> samples;
    MonitoringSampleBlock block;
    for (int i = 0; i < blocks; ++i) {
        generator.generate({&set1, &set2}, 32, &block);
        samples.insert(samples.end(), block.samples[channel].begin(), block.samples[channel].end());
    }
    return samples;
}

// Plain arithmetic mean; an empty vector gives 0.0/0.0, which is NaN.
double mean(const std::vector<uint16_t>& values) {
    double sum = 0;
    for (uint16_t value : values)
        sum += value;
    return sum / double(values.size());
}

// Population standard deviation: the squared deviations are divided by n, not n - 1.
double spread(const std::vector<uint16_t>& values) {
    const double average = mean(values);
    double sum = 0;
    for (uint16_t value : values)
        sum += (value - average) * (value - average);
    return std::sqrt(sum / double(values.size()));
}

} // namespace

class tst_MonitoringSignal : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sameSeedGivesIdenticalSamples();
    void floorMeanAndSpread_data();
    void floorMeanAndSpread();
    void contactRaisesTheAeSignal();
    void crashBurstPeaksAndDecays();
    void automaticCycle();
};

void tst_MonitoringSignal::sameSeedGivesIdenticalSamples() {
    const MonitoringSet set1 = MonitoringModel::defaultSet(0, 1);
    const MonitoringSet set2 = MonitoringModel::defaultSet(1, 1);
    // Two generators with seed 42 must give identical blocks for 400 rounds; seed 43 must differ
    // already in the first block.
    MonitoringSignalGenerator first(42), second(42), other(43);
    for (int i = 0; i < 400; ++i) {
        MonitoringSampleBlock a, b, c;
        first.generate({&set1, &set2}, 32, &a);
        second.generate({&set1, &set2}, 32, &b);
        other.generate({&set1, &set2}, 32, &c);
        QVERIFY2(a.samples == b.samples, qPrintable(QStringLiteral("block %1 differs").arg(i)));
        if (i == 0)
            QVERIFY(a.samples != c.samples);
    }
    // a module without a set gives zeros
    MonitoringSampleBlock block;
    // A null set for module 2 must give all-zero samples on that module's channels.
    first.generate({&set1, nullptr}, 32, &block);
    for (auto channel :
         {MonitoringSampleBlock::AE_2, MonitoringSampleBlock::CRASH_2, MonitoringSampleBlock::VOLTAGE_4})
        QVERIFY(std::all_of(block.samples[channel].begin(), block.samples[channel].end(),
                            [](uint16_t value) { return value == 0; }));
}

void tst_MonitoringSignal::floorMeanAndSpread_data() {
    QTest::addColumn<int>("amplification");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("autoOffset");
    QTest::addColumn<int>("lowPass");
    QTest::addColumn<double>("expectedMean");
    QTest::addColumn<double>("expectedSpread");
    // At 12 dB the floor sits at the offset with a spread of 8.
    QTest::newRow("12 dB, default offset") << 12 << 100 << false << 1 << 100.0 << 8.0;
    // 6 dB more gain scales the spread by 10^(6/20), about 2: 8 × 1.995 ≈ 16, with the mean at
    // offset 300.
    QTest::newRow("18 dB, offset 300") << 18 << 300 << false << 1 << 300.0 << 8 * std::pow(10, 6 / 20.0);
    // With auto offset on, the mean stays at 100 although the offset is 600.
    QTest::newRow("auto offset replaces the offset") << 12 << 600 << true << 3 << 100.0 << 8.0;
    // The low-pass value 0 leaves mean and spread as at 1.
    QTest::newRow("3 Hz low pass") << 12 << 100 << false << 0 << 100.0 << 8.0;
}

void tst_MonitoringSignal::floorMeanAndSpread() {
    QFETCH(int, amplification);
    QFETCH(int, offset);
    QFETCH(bool, autoOffset);
    QFETCH(int, lowPass);
    QFETCH(double, expectedMean);
    QFETCH(double, expectedSpread);
    MonitoringSet set = MonitoringModel::defaultSet(0, 1);
    auto* ae = set.getAEChannel(0);
    ae->setAEAmplification(uint16_t(amplification));
    ae->setAEOffset(uint16_t(offset));
    ae->setAEAutoOffset(autoOffset);
    ae->setAELowPass(uint8_t(lowPass));
    // Seed 7 with automatic off, so no contact phase enters the 125 blocks (4000 samples) taken
    // below.
    MonitoringSignalGenerator generator(7);
    generator.setAutomatic(false);
    const MonitoringSet other = MonitoringModel::defaultSet(1, 1);

    const std::vector<uint16_t> samples =
        channelSamples(generator, set, other, MonitoringSampleBlock::AE_1, 125);
    // The mean must be within 2 of the expected value and the spread within 15 %.
    QVERIFY2(std::abs(mean(samples) - expectedMean) < 2, qPrintable(QString::number(mean(samples))));
    QVERIFY2(std::abs(spread(samples) - expectedSpread) < 0.15 * expectedSpread,
             qPrintable(QString::number(spread(samples))));

    const std::vector<uint16_t> crash =
        channelSamples(generator, set, other, MonitoringSampleBlock::CRASH_1, 125);
    // Changing module 1's AE settings must leave its crash channel at CRASH_FLOOR, within 1, with
    // a spread within 0.6 of CRASH_NOISE.
    QVERIFY2(std::abs(mean(crash) - MonitoringSignalGenerator::CRASH_FLOOR) < 1,
             qPrintable(QString::number(mean(crash))));
    QVERIFY2(std::abs(spread(crash) - MonitoringSignalGenerator::CRASH_NOISE) < 0.6,
             qPrintable(QString::number(spread(crash))));
}

void tst_MonitoringSignal::contactRaisesTheAeSignal() {
    const MonitoringSet set1 = MonitoringModel::defaultSet(0, 1);
    const MonitoringSet set2 = MonitoringModel::defaultSet(1, 1);
    MonitoringSignalGenerator generator(3);
    generator.setAutomatic(false);
    // Four blocks are produced before the contact trigger.
    channelSamples(generator, set1, set2, MonitoringSampleBlock::AE_1, 4);
    // A contact trigger for module 0 is accepted; one for module index 2 is refused.
    QVERIFY(generator.trigger(Event::Contact, 0));
    QVERIFY(!generator.trigger(Event::Contact, 2));
    // 128 ms: ramp and low pass have settled
    channelSamples(generator, set1, set2, MonitoringSampleBlock::AE_1, 4);
    const std::vector<uint16_t> contact =
        channelSamples(generator, set1, set2, MonitoringSampleBlock::AE_1, 16);
    // floor 100 + 600, wobbling by 10 %
    QVERIFY2(std::abs(mean(contact) - 700) < 70, qPrintable(QString::number(mean(contact))));
    QVERIFY(*std::min_element(contact.begin(), contact.end()) > 500);

    // A second generator with the same seed gets contact before its first block; after four blocks
    // of settling, the spindle voltage must equal SPINDLE_POWER_CONTACT exactly.
    MonitoringSignalGenerator power(3);
    power.setAutomatic(false);
    power.trigger(Event::Contact, 0);
    channelSamples(power, set1, set2, MonitoringSampleBlock::VOLTAGE_1, 4);
    QCOMPARE(mean(channelSamples(power, set1, set2, MonitoringSampleBlock::VOLTAGE_1, 4)),
             MonitoringSignalGenerator::SPINDLE_POWER_CONTACT);

    // After a gap and eight blocks of settling, AE returns to within 3 of the 100 floor and the
    // voltage to SPINDLE_POWER_IDLE.
    generator.trigger(Event::Gap, 0);
    channelSamples(generator, set1, set2, MonitoringSampleBlock::AE_1, 8);
    const std::vector<uint16_t> gap = channelSamples(generator, set1, set2, MonitoringSampleBlock::AE_1, 16);
    QVERIFY2(std::abs(mean(gap) - 100) < 3, qPrintable(QString::number(mean(gap))));
    QCOMPARE(mean(channelSamples(generator, set1, set2, MonitoringSampleBlock::VOLTAGE_1, 4)),
             MonitoringSignalGenerator::SPINDLE_POWER_IDLE);
}

void tst_MonitoringSignal::crashBurstPeaksAndDecays() {
    const MonitoringSet set1 = MonitoringModel::defaultSet(0, 1);
    const MonitoringSet set2 = MonitoringModel::defaultSet(1, 1);
    MonitoringSignalGenerator generator(5);
    generator.setAutomatic(false);
    // A crash on module index 1 must show on the CRASH_2 channel.
    QVERIFY(generator.trigger(Event::Crash, 1));
    const std::vector<uint16_t> burst =
        channelSamples(generator, set1, set2, MonitoringSampleBlock::CRASH_2, 4);
    // The first sample must already be above 1600.
    QVERIFY2(burst.front() > 1600, qPrintable(QString::number(burst.front())));
    // e^-1 after 15 ms, back at the floor after 100 ms
    QVERIFY2(std::abs(burst[15] - (20 + 1800 / M_E)) < 20, qPrintable(QString::number(burst[15])));
    // std::is_sorted with greater<> checks that the first 40 samples never rise.
    QVERIFY(std::is_sorted(burst.begin(), burst.begin() + 40, std::greater<>()));
    // From sample 100 to the end of the 128, every sample must stay below 40.
    QVERIFY(*std::max_element(burst.begin() + 100, burst.end()) < 40);
    // module 1 saw nothing
    const std::vector<uint16_t> quiet =
        channelSamples(generator, set1, set2, MonitoringSampleBlock::CRASH_1, 4);
    // Module 1's crash channel stays below 40 over the same span.
    QVERIFY(*std::max_element(quiet.begin(), quiet.end()) < 40);
}

void tst_MonitoringSignal::automaticCycle() {
    const MonitoringSet set1 = MonitoringModel::defaultSet(0, 1);
    const MonitoringSet set2 = MonitoringModel::defaultSet(1, 1);
    MonitoringSignalGenerator generator(9);
    // At time 0, module 0 is out of contact.
    QVERIFY(!generator.isInContact(0));
    QVERIFY(generator.isInContact(1)); // half a cycle later
    // a phase begins with the sample at its first millisecond
    generator.skip(MonitoringSignalGenerator::AIR_MS + 1);
    QVERIFY(generator.isInContact(0));
    generator.skip(MonitoringSignalGenerator::CONTACT_MS);
    QVERIFY(!generator.isInContact(0));
    // the fifth cycle opens with a crash on module 1
    generator.skip(4 * qint64(MonitoringSignalGenerator::CYCLE_MS) - generator.sampleTime());
    const std::vector<uint16_t> crash =
        channelSamples(generator, set1, set2, MonitoringSampleBlock::CRASH_1, 1);
    // The crash burst on CRASH_1 must start above 1600 in that very first sample.
    QVERIFY2(crash[0] > 1600, qPrintable(QString::number(crash[0])));
}

QTEST_GUILESS_MAIN(tst_MonitoringSignal)
#include "tst_monitoringsignal.moc"
