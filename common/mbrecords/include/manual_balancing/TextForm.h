#ifndef MANUAL_BALANCING_TEXTFORM_H
#define MANUAL_BALANCING_TEXTFORM_H

#include <locale>
#include <sstream>
#include <string>

namespace manual_balancing {

// What a record's stream output writes, in the classic locale ("0.5", complex "(1.5,2)").
template <class T>
std::string toText(const T& value) {
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.str();
}

} // namespace manual_balancing

#endif
