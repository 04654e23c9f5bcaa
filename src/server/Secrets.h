// Password hashes, session tokens and one-time codes: what the server keeps of a secret is a salted
// or plain digest, never the secret itself.
#pragma once

#include <string>
#include <string_view>

namespace cardduel::server {

// A salted PBKDF2-SHA256 hash in the form "pbkdf2-sha256$iterations$salt$digest" (hex).
std::string hashPassword(std::string_view password);
// False also for a stored value of another form.
bool verifyPassword(std::string_view password, std::string_view stored);

// A fresh random token of 32 bytes as 64 hex digits.
std::string newToken();
// The SHA-256 of a token or code as hex: how tokens and codes are stored and looked up.
std::string digestOf(std::string_view secret);

// Hex digits of the bytes.
std::string toHex(std::string_view bytes);

}  // namespace cardduel::server
