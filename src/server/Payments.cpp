/*
 * Carries an order from opening to credit through its row in pay_orders, which is the only link
 * between the steps. Opening checks that the product may be bought and writes the row; a QR code,
 * a signed WeChat report or a store receipt then moves it to paid through markPaid. Later
 * creditPaid picks up the paid rows, hands out the goods and builds the pushes. Since the state is
 * in the database, each step may use its own Payments object.
 */
#include "server/Payments.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "server/Database.h"
#include "server/Players.h"
#include "server/Secrets.h"
#include "server/SecretBook.h"

namespace cardduel::server {

namespace {

// These numbers are stored in pay_orders, so changing them would give existing rows another
// meaning. An order only moves upwards.
enum OrderState : int { open = 0, paid = 1, credited = 2 };

constexpr std::string_view kQrPrefix = "cardduel-pay:alipay?order=";
constexpr std::string_view kSignKeySetting = "wechat_sign_key";

std::optional<std::string> decodeBase64(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  std::string out(text.size() / 4 * 3, '\0');
  const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                     reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (length < 0) return std::nullopt;
  size_t size = static_cast<size_t>(length);
  // The decoder counts padding as zero bytes, so one byte comes off for each trailing equals sign:
  // "TQ==" decodes to 3 bytes, less 2, leaving 1.
  for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) --size;
  out.resize(size);
  return out;
}

const GiftPack* packOf(int pid) {
  for (const auto& pack : giftPacks())
    if (pack.id == pid) return &pack;
  return nullptr;
}
const DiamondPackage* packageOf(int pid) {
  for (const auto& package : diamondPackages())
    if (package.id == pid) return &package;
  return nullptr;
}
const BookOffer* bookOfferOf(int pid) {
  for (const auto& offer : bookOffers())
    if (offer.pid == pid) return &offer;
  return nullptr;
}

}  // namespace

std::string Payments::qrCodeOf(std::string_view order) { return std::string(kQrPrefix) + std::string(order); }

std::string Payments::signKey() {
  auto row = db_.prepare("SELECT value FROM settings WHERE key = ?");
  row.bindAll(kSignKeySetting);
  if (row.step()) return row.text(0);
  // The first use creates the key and stores it, so orders signed earlier still verify after a
  // restart.
  const std::string key = newToken();
  db_.prepare("INSERT INTO settings (key, value) VALUES (?, ?)").bindAll(kSignKeySetting, key).run();
  return key;
}

int Payments::purchases(Uid uid, int pid) {
  auto row = db_.prepare("SELECT cnt FROM purchases WHERE uid = ? AND pid = ?");
  row.bindAll(uid, pid);
  return row.step() ? static_cast<int>(row.integer(0)) : 0;
}

// Packs are bound by their purchase limit and book offers by the player's present tier; any other
// known product can be bought again and again.
bool Payments::mayBuy(Uid uid, int pid) {
  const auto product = productById(pid);
  if (!product) return false;
  if (const GiftPack* pack = packOf(pid)) return purchases(uid, pid) < pack->limit;
  if (const BookOffer* offer = bookOfferOf(pid)) {
    const int tier = SecretBook(db_, players_, clock_).state(uid).tier;
    // An offer with fromTier 0 is open to everyone below its tier, while an upgrade needs exactly
    // its starting tier: with fromTier 1, players at tier 0 or 2 are refused.
    return offer->fromTier == 0 ? tier < offer->tier : tier == offer->fromTier;
  }
  return true;
}

std::optional<std::string> Payments::open(Uid uid, int pid, std::string_view channel) {
  if (!mayBuy(uid, pid)) return std::nullopt;
  const std::string order = newToken().substr(0, 32);
  db_.prepare("INSERT INTO pay_orders (order_no, uid, pid, channel, state, created, nonce) VALUES (?, ?, ?, ?, ?, ?, ?)")
      .bindAll(order, uid, pid, channel, static_cast<int>(OrderState::open), clock_(), newToken().substr(0, 16))
      .run();
  return order;
}

// Everything signed comes from the stored row and the stored key, so calling this again for the
// same order gives the same signature. An unknown order leaves all fields empty.
WechatOrder Payments::wechatOrder(std::string_view order) {
  WechatOrder out;
  auto row = db_.prepare("SELECT nonce, created FROM pay_orders WHERE order_no = ?");
  row.bindAll(order);
  if (!row.step()) return out;
  out.prepayId = std::string(order);
  out.nonce = row.text(0);
  out.timestamp = std::to_string(row.integer(1));
  out.sign = digestOf(fmt::format("prepayid={}&noncestr={}&timestamp={}&key={}", out.prepayId, out.nonce, out.timestamp,
                                  signKey()));
  return out;
}

// Channel and state are tested in the update itself, so a second report, or one through another
// channel, changes no row and returns false.
bool Payments::markPaid(std::string_view order, std::string_view channel) {
  db_.prepare("UPDATE pay_orders SET state = ? WHERE order_no = ? AND channel = ? AND state = ?")
      .bindAll(static_cast<int>(OrderState::paid), order, channel, static_cast<int>(OrderState::open))
      .run();
  return db_.changes() == 1;
}

bool Payments::paidByQrCode(std::string_view qrCode) {
  if (!qrCode.starts_with(kQrPrefix)) return false;
  return markPaid(qrCode.substr(kQrPrefix.size()), kAlipay);
}

bool Payments::paidByWechat(const WechatOrder& order) {
  // Checks the report by signing the stored order again and comparing. The empty prepayId of an
  // unknown order has to be tested too, as an all-empty report would otherwise match it.
  const WechatOrder signed_ = wechatOrder(order.prepayId);
  if (signed_.prepayId.empty() || signed_.sign != order.sign || signed_.nonce != order.nonce ||
      signed_.timestamp != order.timestamp)
    return false;
  return markPaid(order.prepayId, kWechat);
}

int Payments::verifyReceipt(Uid uid, std::string_view order, std::string_view receipt) {
  auto row = db_.prepare("SELECT pid, state FROM pay_orders WHERE order_no = ? AND uid = ? AND channel = ?");
  row.bindAll(order, uid, kAppleStore);
  if (!row.step()) return server_pb::ERROR_APPLEPAYVERIFYFAIL;
  const int pid = static_cast<int>(row.integer(0));
  // Tested before the receipt is read, so repeating a receipt for a paid or credited order gives
  // the repeat code and not a verification failure.
  if (row.integer(1) != OrderState::open) return server_pb::ERROR_NOTREPEATBUY;
  const auto text = decodeBase64(receipt);
  if (!text) return server_pb::ERROR_APPLEPAYVERIFYFAIL;
  const auto fields = nlohmann::json::parse(*text, nullptr, false);
  // The receipt must name the product of this very order, so one for a cheaper product cannot
  // settle it. Text that is not JSON fails the object test first.
  if (!fields.is_object() || fields.value("product_id", "") != storeProductId(pid) ||
      fields.value("transaction_id", "").empty() || !fields.value("simulated", false))
    return server_pb::ERROR_APPLEPAYVERIFYFAIL;
  const std::string transaction = fields.value("transaction_id", "");
  // A transaction id settles one order only, whichever player owns the other; it is stored below
  // so that later receipts are compared with it.
  auto seen = db_.prepare("SELECT 1 FROM pay_orders WHERE receipt_id = ?");
  seen.bindAll(transaction);
  if (seen.step()) return server_pb::ERROR_NOTREPEATBUY;
  db_.prepare("UPDATE pay_orders SET receipt_id = ? WHERE order_no = ?").bindAll(transaction, order).run();
  markPaid(order, kAppleStore);
  return server_pb::ERROR_SUCCESS;
}

Credit Payments::credit(Uid uid, int pid, const std::string& order) {
  Credit out;
  out.uid = uid;
  // Read before the count is raised further down, because a count of 0 is what marks the first
  // purchase.
  const int bought = purchases(uid, pid);
  ProductKind kind = ProductKind::topup;
  if (const DiamondPackage* package = packageOf(pid)) {
    // The first purchase doubles the diamonds but not the bonus: 60 diamonds with a bonus of 5
    // give 125 the first time and 65 afterwards.
    const int diamonds = package->diamonds * (bought == 0 ? 2 : 1) + package->bonus;
    players_.changeBalances(uid, diamonds, 0);
    out.push.set_chgkz(diamonds);
  } else if (const GiftPack* pack = packOf(pid)) {
    kind = ProductKind::giftPack;
    for (const Grant& grant : giveGoods(players_, uid, pack->content)) writeBonus(grant, *out.push.add_props());
  } else if (const BookOffer* offer = bookOfferOf(pid)) {
    kind = ProductKind::bookTier;
    SecretBook(db_, players_, clock_).grantTier(uid, offer->tier);
  }
  db_.prepare("INSERT INTO purchases (uid, pid, cnt) VALUES (?, ?, 1) ON CONFLICT (uid, pid) DO UPDATE SET cnt = cnt + 1")
      .bindAll(uid, pid)
      .run();
  // Read after the goods are given, so the push carries the new balances.
  const Balances now = players_.balances(uid);
  out.push.set_kz(now.zs);
  out.push.set_lb(now.jb);
  out.push.set_type(static_cast<int>(kind));
  out.push.set_productid(std::string(storeProductId(pid)));
  out.push.set_cporderid(order);
  return out;
}

std::vector<Credit> Payments::creditPaid() {
  struct Paid {
    std::string order;
    Uid uid;
    int pid;
  };
  // The rows are gathered first, so the query is finished before its own table is updated in the
  // loop below.
  std::vector<Paid> due;
  auto rows = db_.prepare("SELECT order_no, uid, pid FROM pay_orders WHERE state = ? ORDER BY created");
  rows.bindAll(static_cast<int>(OrderState::paid));
  while (rows.step()) due.push_back({rows.text(0), static_cast<Uid>(rows.integer(1)), static_cast<int>(rows.integer(2))});
  std::vector<Credit> credits;
  for (const Paid& order : due) {
    // Marked credited before the goods are given, and also when the player no longer exists, so
    // such an order is not picked up on every run. The caller's transaction keeps mark and goods
    // together if something throws.
    db_.prepare("UPDATE pay_orders SET state = ? WHERE order_no = ?")
        .bindAll(static_cast<int>(OrderState::credited), order.order)
        .run();
    if (!players_.exists(order.uid)) continue;
    credits.push_back(credit(order.uid, order.pid, order.order));
  }
  return credits;
}

}  // namespace cardduel::server
