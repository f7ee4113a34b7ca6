/*
 * Keeps one 16-bit error mask per module and addresses each error by a key equal to module *
 * KEYS_PER_MODULE + bit. Only bits in DEFINED_BITS count: counting, lookup by position, reading
 * and writing all mask with it. The channel, voltage and any-system-control queries read the word
 * that eitherModule() returns, while isSystemControlBad looks at a single module's mask.
 */
#include "common_types/monitoring/ErrorStatus.h"

#include "common_types/RecordLogger.h"

#include <bitset>

namespace common_types::monitoring {

QX_RECORD_DEFINE_LOG(ErrorStatus, "quorix.types.ErrorStatus")

namespace {

bool isModule(uint8_t module) {
    return module == MODULE_1 || module == MODULE_2;
}

bool hasBit(uint16_t word, unsigned bit) {
    return (word >> bit) & 1u;
}

} // namespace

uint16_t ErrorStatus::getNumberOfErrorKeysForModule(uint8_t module) const {
    if (!isModule(module))
        return 0;
    // For example, mask 0b1011 with all three set bits defined gives 3.
    return uint16_t(std::bitset<16>(m_errorMask[module] & DEFINED_BITS).count());
}

uint16_t ErrorStatus::getErrorKey(uint8_t module, uint16_t position) const {
    if (!isModule(module))
        return INVALID;
    const uint16_t word = m_errorMask[module] & DEFINED_BITS;
    // position counts down over set bits only, so position 0 is the lowest set defined bit. A
    // position beyond the last set bit returns INVALID.
    for (unsigned bit = 0; bit < KEYS_PER_MODULE; ++bit) {
        if (hasBit(word, bit) && position-- == 0)
            return uint16_t(module * KEYS_PER_MODULE + bit);
    }
    return INVALID;
}

bool ErrorStatus::getError(uint16_t key) const {
    // Keys at or above INVALID, and bits outside DEFINED_BITS, read as false.
    if (key >= INVALID || !hasBit(DEFINED_BITS, key % KEYS_PER_MODULE))
        return false;
    return hasBit(m_errorMask[key / KEYS_PER_MODULE], key % KEYS_PER_MODULE);
}

bool ErrorStatus::setError(uint16_t key, bool error) {
    if (key >= INVALID || !hasBit(DEFINED_BITS, key % KEYS_PER_MODULE))
        return false;
    const uint16_t bit = uint16_t(1u << (key % KEYS_PER_MODULE));
    uint16_t& word = m_errorMask[key / KEYS_PER_MODULE];
    word = error ? uint16_t(word | bit) : uint16_t(word & ~bit);
    return true;
}

bool ErrorStatus::doesStatusKeyBelongToModule(uint16_t key, uint8_t module) const {
    return isModule(module) && key < INVALID && key / KEYS_PER_MODULE == module;
}

bool ErrorStatus::isChannelSensorError(uint8_t channel) const {
    return channel <= chsAECH2 && hasBit(eitherModule(), AE_CHANNEL1_SENSOR_ERROR + channel);
}

bool ErrorStatus::isChannelSensorShorted(uint8_t channel) const {
    return channel <= chsAECH2 && hasBit(eitherModule(), AE_CHANNEL1_SHORTED + channel);
}

bool ErrorStatus::isVoltageBad(uint8_t voltageChannel) const {
    // The four voltage flags sit from VOLTAGE1_BAD upward. vchsAll asks whether any of them is
    // set.
    const uint16_t voltageBits = uint16_t(eitherModule() >> VOLTAGE1_BAD) & 0x0F;
    if (voltageChannel == vchsAll)
        return voltageBits != 0;
    return voltageChannel <= vchsCH4 && hasBit(voltageBits, voltageChannel);
}

bool ErrorStatus::isSystemControlBad(uint8_t module) const {
    return isModule(module) && hasBit(m_errorMask[module], SYSTEM_CONTROL_BAD);
}

bool ErrorStatus::isAnySystemControlBad() const {
    return hasBit(eitherModule(), SYSTEM_CONTROL_BAD);
}

} // namespace common_types::monitoring
