// The checks of the login screen's forms, in the order the player meets them: each answers the
// message to show for the first field that fails, or nothing when the form may be sent. Lengths
// are in bytes, as the account service counts them, unless said otherwise.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cardduel::login_forms {

inline constexpr std::size_t kPhoneBytes = 11;
inline constexpr std::size_t kIdCardBytes = 18;
inline constexpr std::size_t kMinPasswordBytes = 6;
inline constexpr std::size_t kMaxRegisterPasswordBytes = 12;
inline constexpr std::size_t kMinLoginCodeBytes = 4;
inline constexpr std::size_t kMinLegalNameBytes = 3;
inline constexpr std::size_t kMaxNicknameCharacters = 8;

enum class LoginMode { Password = 1, Code = 2 };

using Message = std::optional<std::string>;

Message checkLogin(bool consent, std::string_view phone, LoginMode mode, std::string_view password,
                   std::string_view code);
Message checkSendCode(std::string_view phone);

struct Registration {
  std::string phone, code, password, again, legalName, idCard;
};
Message checkRegistration(const Registration& form);

struct PasswordReset {
  std::string phone, code, password, again;
};
Message checkReset(const PasswordReset& form);

// Names are counted in characters, whatever their byte length; the word check comes first.
Message checkNickname(std::string_view name, const std::function<bool(std::string_view)>& hasSensitiveWord);

// The inviter's number: a whole number that fits the message's field, and not 0.
struct InviterNumber {
  std::optional<std::uint32_t> uid;
  std::string message;  // when there is no uid
};
InviterNumber checkInviter(std::string_view text);

}  // namespace cardduel::login_forms
