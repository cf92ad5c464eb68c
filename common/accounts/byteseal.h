#pragma once
// The program's own reversible protection of byte strings that leave the process
// or are stored (the hand-over payload, remembered accounts, the shared login
// state, sealed media fields). Writers call sealBytes and then scrambleBytes(true);
// readers scrambleBytes(false) and then unsealBytes.

#include <QByteArray>
#include <QString>

namespace zt {

// Sum modulo 2^32 of the bytes read as little-endian 32-bit words.
quint32 fold32(const QByteArray &bytes);

// Appends a check value and spreads all bits over at least 31 bytes, with filler
// bits that vary with the time of the call. Never fails.
void sealBytes(QByteArray &data);
// Reverses sealBytes. False, with the data unchanged, when it is shorter than
// 31 bytes or the check value does not match.
bool unsealBytes(QByteArray &data);

// scramble true: mixes a string of at least 31 bytes in place with the keyed
// transformation and appends the marker byte 1. scramble false: requires at
// least 32 bytes ending in the marker, removes it and undoes the mixing.
// False, with the data unchanged, when the length or marker does not fit.
// The key is the zt.ini key "scrambleKey" when it holds 32 hexadecimal digits
// (start state, then step), else the built-in key; every process of one
// installation must read the same key.
bool scrambleBytes(QByteArray &data, bool scramble);

} // namespace zt
