/*
 * Registers two GET routes on the given HTTP server, each answering with a fixed Chinese HTML page
 * compiled into the program, so no file is read at run time.
 */
#include "server/AgreementPages.h"

#include <httplib.h>

namespace cardduel::server {

namespace {

// The raw string ends only at its closing parenthesis followed by html and a quote, so quotes
// inside the markup need no escapes.
constexpr const char* kUserAgreement = R"html(<!doctype html>
<html lang="zh-CN"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width">
<title>用户协议</title></head><body>
<h1>卡牌对决用户协议</h1>
<p>欢迎使用卡牌对决。注册或登录即表示你同意遵守本协议。</p>
<p>一、账号由你本人保管，请勿转借或出售；因保管不善造成的损失由你自行承担。</p>
<p>二、请文明游戏，不得使用外挂、利用漏洞或发布违法、侮辱他人的内容。</p>
<p>三、游戏内的虚拟物品仅限在游戏内使用，不得进行现实交易。</p>
<p>四、我们可能因维护或更新暂停服务，并会尽量提前公告。</p>
</body></html>)html";

constexpr const char* kPrivacyPolicy = R"html(<!doctype html>
<html lang="zh-CN"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width">
<title>隐私协议</title></head><body>
<h1>卡牌对决隐私协议</h1>
<p>我们只收集提供服务所必需的信息：手机号用于登录与找回密码，实名信息用于防沉迷校验。</p>
<p>密码以加盐散列的方式保存，我们无法得知你的密码原文。</p>
<p>你可以在设置页注销账号，注销后你的账号与游戏数据将被删除。</p>
</body></html>)html";

}  // namespace

void addAgreementPages(httplib::Server& http) {
  http.Get("/xieyi.html", [](const httplib::Request&, httplib::Response& response) {
    // Names UTF-8 in the header too, matching the page's own meta tag.
    response.set_content(kUserAgreement, "text/html; charset=utf-8");
  });
  http.Get("/yinsi.html", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(kPrivacyPolicy, "text/html; charset=utf-8");
  });
}

}  // namespace cardduel::server
