/*
 * Feeds the login form checks plain values and compares the first complaint each returns, with no
 * scene or server. The checks are pure functions of their arguments, so the tables below also fix
 * which complaint wins when several apply.
 */
#include <gtest/gtest.h>

#include "app/layer/login/LoginForms.h"

using namespace cardduel::login_forms;

namespace {

const std::string kPhone = "13800000000";
const std::string kIdCard = "11010519491231002X";

std::string orPasses(const Message& m) { return m.value_or("passes"); }

TEST(LoginForms, PhoneLoginChecksConsentPhoneThenTheModesSecret) {
  struct Case {
    bool consent;
    std::string phone;
    LoginMode mode;
    std::string password, code, expected;
  };
  // Phones must be 11 bytes long, whatever the characters. Passwords pass from 6 and codes from 4,
  // and login sets no upper limit that 40 characters would reach.
  const Case cases[] = {
      {false, kPhone, LoginMode::Password, "secret", "", "请点击同意 《用户协议》《隐私协议》"},
      {true, "1380000000", LoginMode::Password, "secret", "", "请输入正确的手机号"},
      {true, "138000000001", LoginMode::Password, "secret", "", "请输入正确的手机号"},
      {true, "abcdefghijk", LoginMode::Password, "secret", "", "passes"},
      {true, kPhone, LoginMode::Password, "12345", "", "请输入正确的密码"},
      {true, kPhone, LoginMode::Password, "123456", "", "passes"},
      {true, kPhone, LoginMode::Password, std::string(40, 'p'), "", "passes"},
      {true, kPhone, LoginMode::Code, "", "123", "请输入验证码"},
      {true, kPhone, LoginMode::Code, "", "1234", "passes"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(orPasses(checkLogin(c.consent, c.phone, c.mode, c.password, c.code)), c.expected) << c.phone;
  EXPECT_EQ(orPasses(checkSendCode("1380000000")), "请输入手机号");
  EXPECT_EQ(orPasses(checkSendCode(kPhone)), "passes");
}

TEST(LoginForms, RegistrationChecksEveryFieldInOrder) {
  const Registration good{kPhone, "1234", "abcdef", "abcdef", "张三", kIdCard};
  EXPECT_EQ(orPasses(checkRegistration(good)), "passes");
  struct Case {
    Registration form;
    std::string expected;
  };
  // Changes one field of a form known to pass, so the complaint can come only from that field.
  auto with = [&](auto change) {
    Registration f = good;
    change(f);
    return f;
  };
  // Names are measured in bytes: "Li" has 2 and fails, while 李 has 3 in UTF-8 and passes. A repeat
  // of "abc" is both short and different, and the length complaint wins.
  const Case cases[] = {
      {with([](Registration& f) { f.phone = "123"; }), "请输入手机号"},
      {with([](Registration& f) { f.code = ""; }), "请输入验证码"},
      {with([](Registration& f) { f.password = std::string(13, 'a'); }), "请输入正确的6~12位密码"},
      {with([](Registration& f) { f.again = "abc"; }), "请再次输入6~12位密码"},
      {with([](Registration& f) { f.again = "abcdeg"; }), "两次输入密码不一致"},
      {with([](Registration& f) { f.legalName = "Li"; }), "请输入姓名"},
      {with([](Registration& f) { f.legalName = "李"; }), "passes"},
      {with([](Registration& f) { f.idCard = "12345678901234567"; }), "请输入正确的身份证号码"},
      {with([](Registration& f) { f.idCard = "abcdefghijklmnopqr"; }), "passes"},
  };
  for (const Case& c : cases) EXPECT_EQ(orPasses(checkRegistration(c.form)), c.expected);
}

// The 13 characters accepted here are one more than registration allows.
TEST(LoginForms, ResetHasNoUpperBoundOnThePassword) {
  const std::string longPassword(13, 'a');
  EXPECT_EQ(orPasses(checkReset({kPhone, "1234", longPassword, longPassword})), "passes");
  EXPECT_EQ(orPasses(checkReset({kPhone, "", "abcdef", "abcdef"})), "请输入验证码");
  EXPECT_EQ(orPasses(checkReset({kPhone, "1234", "abcde", "abcdef"})), "请输入正确的密码");
  EXPECT_EQ(orPasses(checkReset({kPhone, "1234", "abcdef", "abcde"})), "请再次输入密码");
  EXPECT_EQ(orPasses(checkReset({kPhone, "1234", "abcdef", "abcdeg"})), "两次输入密码不一致");
}

// Eight characters pass although they take 24 bytes, and nine fail. The last name has ten, yet the
// word complaint comes back, so words are checked before length.
TEST(LoginForms, NicknamesCountCharactersAndCheckWordsFirst) {
  auto sensitive = [](std::string_view text) { return text.find("坏词") != std::string_view::npos; };
  EXPECT_EQ(orPasses(checkNickname("", sensitive)), "请输入您的角色名称");
  EXPECT_EQ(orPasses(checkNickname("星野旅人星野旅人", sensitive)), "passes");
  EXPECT_EQ(orPasses(checkNickname("星野旅人星野旅人星", sensitive)), "名字长度超过范围");
  EXPECT_EQ(orPasses(checkNickname("坏词坏词坏词坏词坏词", sensitive)), "昵称中含有敏感词，请重新输入");
}

TEST(LoginForms, InviterNumbersMustBeWholeAndFitTheField) {
  EXPECT_EQ(checkInviter("").message, "请输入您要绑定的邀请人编号");
  // Zero, signs, trailing letters, fractions and leading blanks are refused, as is a number too
  // large to store.
  for (const char* bad : {"0", "00", "-5", "12a", "1.5", "99999999999", " 7"})
    EXPECT_EQ(checkInviter(bad).message, "输入邀请人编号不正确") << bad;
  EXPECT_EQ(checkInviter("100234").uid, 100234u);
}

}  // namespace
