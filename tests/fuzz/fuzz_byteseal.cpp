// Sealed and scrambled bytes from outside (hand-over payloads, stored accounts):
// reading any bytes, and the round trips of what the program writes.

#include "fuzzsupport.h"

#include "common/accounts/byteseal.h"

// The bytes are tried first as sealed or scrambled input, then as plain data that is sealed,
// scrambled and taken back; a mismatch in either half ends in fail.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    zt::fuzz::prepare(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));

    // The calls work in place, so each gets its own copy and bytes stays as the reference.
    QByteArray unsealed = bytes;
    if (!zt::unsealBytes(unsealed) && unsealed != bytes)
        zt::fuzz::fail("a refused unseal changed the data");
    QByteArray unscrambled = bytes;
    if (zt::scrambleBytes(unscrambled, false))
        zt::unsealBytes(unscrambled);
    else if (unscrambled != bytes)
        zt::fuzz::fail("a refused unscramble changed the data");
    zt::fold32(bytes);

    QByteArray sealed = bytes;
    zt::sealBytes(sealed);
    QByteArray opened = sealed;
    if (!zt::unsealBytes(opened) || opened != bytes)
        zt::fuzz::fail("sealBytes does not unseal to its data");
    // Scrambling starts from the sealed form; true applies it, false takes it back, and || stops
    // at the first refusal.
    QByteArray scrambled = sealed;
    if (!zt::scrambleBytes(scrambled, true) || !zt::scrambleBytes(scrambled, false) || scrambled != sealed)
        zt::fuzz::fail("scrambleBytes does not undo itself");
    return 0;
}
