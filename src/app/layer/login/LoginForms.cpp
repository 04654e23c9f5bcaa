/*
 * Each form check builds a list of conditions paired with messages, and a shared helper returns
 * the message of the first failed one. The nickname and inviter checks return step by step
 * instead, because a later step relies on an earlier one or costs a call. The functions keep no
 * state, so a panel can call them on every tap.
 */
#include "app/layer/login/LoginForms.h"

#include <charconv>

#include "engine/core/Utf8.h"

namespace cardduel::login_forms {

namespace {

// Checks in order; the first that fails gives its message.
struct Rule {
  bool passes;
  const char* message;
};

// The conditions are already evaluated when the list arrives, so each must be computable even when
// an earlier one is false.
Message firstFailing(std::initializer_list<Rule> rules) {
  for (const Rule& rule : rules)
    if (!rule.passes) return std::string(rule.message);
  return std::nullopt;
}

bool within(std::size_t bytes, std::size_t low, std::size_t high) { return bytes >= low && bytes <= high; }

}  // namespace

Message checkLogin(bool consent, std::string_view phone, LoginMode mode, std::string_view password,
                   std::string_view code) {
  // The field that the chosen mode does not use counts as passed, so leftover text in it cannot
  // block the login.
  const bool secret = mode == LoginMode::Password ? password.size() >= kMinPasswordBytes : true;
  const bool smsCode = mode == LoginMode::Code ? code.size() >= kMinLoginCodeBytes : true;
  return firstFailing({{consent, "请点击同意 《用户协议》《隐私协议》"},
                       {phone.size() == kPhoneBytes, "请输入正确的手机号"},
                       {secret, "请输入正确的密码"},
                       {smsCode, "请输入验证码"}});
}

Message checkSendCode(std::string_view phone) {
  return firstFailing({{phone.size() == kPhoneBytes, "请输入手机号"}});
}

// The two length rules come before the comparison, so two empty passwords are refused for length
// and not accepted as equal. The name's three-byte minimum is met by one common Chinese character
// in UTF-8.
Message checkRegistration(const Registration& f) {
  return firstFailing({{f.phone.size() == kPhoneBytes, "请输入手机号"},
                       {!f.code.empty(), "请输入验证码"},
                       {within(f.password.size(), kMinPasswordBytes, kMaxRegisterPasswordBytes), "请输入正确的6~12位密码"},
                       {within(f.again.size(), kMinPasswordBytes, kMaxRegisterPasswordBytes), "请再次输入6~12位密码"},
                       {f.password == f.again, "两次输入密码不一致"},
                       {f.legalName.size() >= kMinLegalNameBytes, "请输入姓名"},
                       {f.idCard.size() == kIdCardBytes, "请输入正确的身份证号码"}});
}

Message checkReset(const PasswordReset& f) {
  return firstFailing({{f.phone.size() == kPhoneBytes, "请输入手机号"},
                       {!f.code.empty(), "请输入验证码"},
                       {f.password.size() >= kMinPasswordBytes, "请输入正确的密码"},
                       {f.again.size() >= kMinPasswordBytes, "请再次输入密码"},
                       {f.password == f.again, "两次输入密码不一致"}});
}

Message checkNickname(std::string_view name, const std::function<bool(std::string_view)>& hasSensitiveWord) {
  if (name.empty()) return std::string("请输入您的角色名称");
  // An empty function skips the word check.
  if (hasSensitiveWord && hasSensitiveWord(name)) return std::string("昵称中含有敏感词，请重新输入");
  if (eng::utf8::length(name) > kMaxNicknameCharacters) return std::string("名字长度超过范围");
  return std::nullopt;
}

InviterNumber checkInviter(std::string_view text) {
  if (text.empty()) return {std::nullopt, "请输入您要绑定的邀请人编号"};
  std::uint32_t uid = 0;
  // Parsing must use up the whole text: "12a" stops at the "a" and is refused, as are "-1" and
  // "4294967296", which is one past the largest value. "007" gives 7. Zero is refused because the
  // inviter panel sends it for giving up.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), uid);
  if (error != std::errc() || end != text.data() + text.size() || uid == 0) return {std::nullopt, "输入邀请人编号不正确"};
  return {uid, {}};
}

}  // namespace cardduel::login_forms
