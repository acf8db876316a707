/*
 * Makes and checks the text kept for a password: 8 salt bytes, then 16 bytes derived from the
 * password with that salt, in base64. hash draws the salt and derives; matches decodes the text,
 * derives again with the salt found in it and compares. Both rely on hasLowerCase to tell such a
 * text from a field holding the password itself.
 */
#include "core/password.h"

#include "base/error.h"

#include <sodium.h>
#include <cstring>
#include <mutex>

namespace ardeva::password {

namespace {

constexpr size_t kSaltBytes = 8;
constexpr size_t kHashBytes = 16;
// 24 bytes are 192 bits, at 6 bits a character exactly 32 characters, so no padding is needed.
constexpr size_t kStoredLength = 32;  // base64 of 24 bytes

void initialize() {
  static std::once_flag once;
  // A throw leaves the flag unset, so the next call tries to start the library again.
  std::call_once(once, [] {
    if (sodium_init() < 0) throw Error(QStringLiteral("Biblioteca de criptare nu poate porni."));
  });
}

bool derive(const QString& password, const unsigned char* salt8, unsigned char* out) {
  // libsodium wants a 16-byte salt: the 8 stored bytes fill its front, zeros the rest. With
  // another filling or other limits below, stored hashes would no longer match.
  unsigned char salt[crypto_pwhash_SALTBYTES] = {};
  std::memcpy(salt, salt8, kSaltBytes);
  QByteArray utf8 = password.toUtf8();
  return crypto_pwhash(out, kHashBytes, utf8.constData(), quint64(utf8.size()), salt,
                       crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                       crypto_pwhash_ALG_ARGON2ID13) == 0;
}

QString encode(const unsigned char* bytes) {
  char text[sodium_base64_ENCODED_LEN(kSaltBytes + kHashBytes, sodium_base64_VARIANT_ORIGINAL_NO_PADDING)];
  sodium_bin2base64(text, sizeof text, bytes, kSaltBytes + kHashBytes,
                    sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
  return QString::fromLatin1(text);
}

bool hasLowerCase(const QString& text) {
  for (QChar c : text)
    if (c >= u'a' && c <= u'z') return true;
  return false;
}

// A hash: 32 base64 characters giving 24 bytes, at least one of them a lower-case letter (a legacy
// password field is upper case).
bool decodeHash(const QString& stored, unsigned char* bytes) {
  if (stored.size() != qsizetype(kStoredLength) || !hasLowerCase(stored)) return false;
  QByteArray text = stored.toLatin1();
  size_t length = 0;
  return sodium_base642bin(bytes, kSaltBytes + kHashBytes, text.constData(), size_t(text.size()), nullptr,
                           &length, nullptr, sodium_base64_VARIANT_ORIGINAL_NO_PADDING) == 0 &&
         length == kSaltBytes + kHashBytes;
}

}  // namespace

QString hash(const QString& password) {
  initialize();
  unsigned char bytes[kSaltBytes + kHashBytes];
  QString text;
  do {  // a salt whose text has a lower-case letter, so that it never reads as an old plain password
    randombytes_buf(bytes, kSaltBytes);
    // The derived bytes go right behind the salt in the same buffer, the layout that matches reads
    // back.
    if (!derive(password, bytes, bytes + kSaltBytes))
      throw Error(QStringLiteral("Parola nu poate fi criptata (memorie insuficienta)."));
    text = encode(bytes);
  } while (!hasLowerCase(text));
  return text;
}

bool matches(const QString& stored, const QString& typed, bool* legacy) {
  if (legacy) *legacy = false;
  if (stored.isEmpty()) return false;
  unsigned char bytes[kSaltBytes + kHashBytes];
  if (!decodeHash(stored, bytes)) {
    bool equal = stored == typed;
    // Set only when the texts are equal, so a wrong password never leads the caller to replace the
    // field.
    if (legacy) *legacy = equal;
    return equal;
  }
  initialize();
  unsigned char derived[kHashBytes];
  // sodium_memcmp takes the same time wherever the bytes differ; a derivation that fails counts as
  // no match.
  return derive(typed, bytes, derived) && sodium_memcmp(derived, bytes + kSaltBytes, kHashBytes) == 0;
}

}  // namespace ardeva::password
