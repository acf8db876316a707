#pragma once

#include <QString>

// Passwords are kept only as salted hashes, within the 32 characters of the user file's field:
// Argon2id over 8 random salt bytes, 16 bytes of hash, the 24 bytes in base64.
namespace ardeva::password {

QString hash(const QString& password);

// Whether the typed password matches the stored field. A field written by an older version holds
// the password itself (upper case, never a hash's lower-case letters): it matches when equal, and
// `legacy` says so, so that the caller replaces it by its hash. An empty field matches nothing.
bool matches(const QString& stored, const QString& typed, bool* legacy = nullptr);

}  // namespace ardeva::password
