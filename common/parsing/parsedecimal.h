#pragma once
// Numbers typed by the user: a decimal comma and a decimal point are accepted alike.

#include <QString>

namespace zt {

// The text as a number in the C locale after every "," became "."; ok (when
// given) tells whether it converted. 0 when it did not.
double parseDecimal(QString text, bool *ok);

} // namespace zt
