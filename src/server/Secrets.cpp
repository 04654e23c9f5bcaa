#include "server/Secrets.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace cardduel::server {

namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr int kIterations = 120000;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kDigestBytes = 32;
constexpr std::size_t kTokenBytes = 32;

std::string randomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
    throw std::runtime_error("the random source failed");
  return bytes;
}

std::string pbkdf2(std::string_view password, std::string_view salt, int iterations) {
  std::string out(kDigestBytes, '\0');
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), iterations,
                        EVP_sha256(), static_cast<int>(out.size()), reinterpret_cast<unsigned char*>(out.data())) != 1)
    throw std::runtime_error("password hashing failed");
  return out;
}

std::vector<std::string_view> splitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  while (true) {
    const auto cut = text.find('$');
    fields.push_back(text.substr(0, cut));
    if (cut == std::string_view::npos) return fields;
    text.remove_prefix(cut + 1);
  }
}

}  // namespace

std::string toHex(std::string_view bytes) {
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char byte : bytes) fmt::format_to(std::back_inserter(hex), "{:02x}", byte);
  return hex;
}

std::string hashPassword(std::string_view password) {
  const std::string salt = randomBytes(kSaltBytes);
  return fmt::format("{}${}${}${}", kScheme, kIterations, toHex(salt), toHex(pbkdf2(password, salt, kIterations)));
}

bool verifyPassword(std::string_view password, std::string_view stored) {
  const auto fields = splitFields(stored);
  if (fields.size() != 4 || fields[0] != kScheme) return false;
  int iterations = 0;
  if (std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), iterations).ec != std::errc{} ||
      iterations <= 0)
    return false;
  const std::string_view saltHex = fields[2];
  if (saltHex.size() % 2 != 0) return false;
  std::string salt;
  for (std::size_t i = 0; i < saltHex.size(); i += 2) {
    unsigned value = 0;
    if (std::from_chars(saltHex.data() + i, saltHex.data() + i + 2, value, 16).ec != std::errc{}) return false;
    salt.push_back(static_cast<char>(value));
  }
  const std::string actual = toHex(pbkdf2(password, salt, iterations));
  return actual.size() == fields[3].size() && CRYPTO_memcmp(actual.data(), fields[3].data(), actual.size()) == 0;
}

std::string newToken() { return toHex(randomBytes(kTokenBytes)); }

std::string digestOf(std::string_view secret) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned length = 0;
  if (EVP_Digest(secret.data(), secret.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("digest failed");
  return toHex(std::string_view(reinterpret_cast<const char*>(digest.data()), length));
}

}  // namespace cardduel::server
