/*
 * Keeps the store's rows in one process-wide list, answers lookups by id and takes payment. init
 * fills the list from the XML document and then lays the player's split values over it. purchase
 * chooses the path by the row's currency: the coin or gem balance, nothing at all, or the billing
 * service, whose answer comes through a callback. The goods themselves are credited by the
 * caller's success callback. Rows, credited orders and the billing service live in function-local
 * statics until reset clears them.
 */
#include "game/objects/OInternalShop.h"

#include <any>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/OApplication.h"
#include "engine/errors/OError.h"
#include "engine/utils/Log.h"
#include "engine/utils/ToText.h"
#include "game/data/NumberText.h"
#include "game/data/OGameInfo.h"
#include "platform/billing/DesktopBilling.h"
#include "service/splits/OSplitSystem.h"

namespace game::objects {

namespace {

using data::NumberText;
using data::OGameInfo;
using platform::billing::Billing;
using platform::billing::Payment;

// A value that toInt cannot convert becomes 0.
std::int32_t wholeOf(double v) { return NumberText::toInt(v).value_or(0); }

// The list is created on first use, so it does not depend on the order in which other statics are
// set up.
std::vector<OInternalShopItem>& rows() {
    static std::vector<OInternalShopItem> r;
    return r;
}

std::shared_ptr<Billing>& installedBilling() {
    static std::shared_ptr<Billing> b;
    return b;
}

// Orders whose goods were handed over in this run.
std::set<std::string>& creditedOrders() {
    static std::set<std::string> s;
    return s;
}

// The leading decimal number of a text (leading blanks, a sign, a fraction
// and an exponent allowed); NaN when there is none.
double leadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // The sign was skipped above, so it is read back from the start of the number.
    if (text.compare(i, 8, "Infinity") == 0) return text[start] == '-' ? -INFINITY : INFINITY;
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    // A lone sign or point is no number, while ".5" and "5." both count because digits on either
    // side are added up.
    if (digits == 0) return std::numeric_limits<double>::quiet_NaN();
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // The exponent is taken only when a digit follows it: "2e3" gives 2000, but "2e" and "2e+"
        // give 2.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
            i = j;
        }
    }
    return std::strtod(text.substr(start, i - start).c_str(), nullptr);
}

// A count of a row by its leading number, 0 when it has none; none when the
// number lies outside [min, MAX_CONTENT_VALUE].
std::optional<std::int32_t> countOf(const pugi::xml_attribute& a, std::int32_t min) {
    // Two outcomes are kept apart: a missing or non-numeric count is a valid 0, while an
    // out-of-range one is none and makes init refuse the row.
    if (!a || !NumberText::leadingInt(a.value())) return 0;
    return NumberText::leadingIntIn(a.value(), min, NumberText::MAX_CONTENT_VALUE);
}

// A split's count, refused with a log line outside [min, MAX_CONTENT_VALUE].
std::optional<std::int32_t> splitCountOf(const std::string& row, const char* what, double v, std::int32_t min) {
    if (NumberText::numberIn(v, min, NumberText::MAX_CONTENT_VALUE)) return wholeOf(v);
    engine::utils::Log::e("[OInternalShop] the split's " + std::string(what) + " of " + row +
                          " was refused: " + engine::utils::numberText(v));
    return std::nullopt;
}


// Takes `price` from a balance and adds it to the spend tally of `tally`.
bool pay(OGameInfo& info, bool gems, double price) {
    const double balance = gems ? info.prPrimeCoin() : info.prCoin();
    // The balance is checked before anything is written, so a refused payment changes neither
    // balance nor tally. A balance equal to the price is enough: 50 gems less a price of 10 leaves
    // 40 and adds 10 to the gem tally.
    if (balance < price) return false;
    const std::int32_t left = wholeOf(balance - price);
    if (gems) info.setPrPrimeCoin(left);
    else info.setPrCoin(left);
    const std::string tally = gems ? OGameInfo::GEMS_TYPE : OGameInfo::COINS_TYPE;
    info.setItemSpend(tally, wholeOf(info.getItemSpend(tally) + price));
    return true;
}

}  // namespace

void OInternalShop::init() {
    auto* app = engine::core::OApplication::instanse();
    std::shared_ptr<pugi::xml_document> document;
    if (app) {
        auto& res = app->res();
        if (auto it = res.find(RESOURCE_ID); it != res.end()) {
            // The pointer form of any_cast gives null for another type instead of throwing. The
            // copied shared_ptr keeps the document alive after the erase below.
            if (auto* doc = std::any_cast<std::shared_ptr<pugi::xml_document>>(&it->second)) document = *doc;
            // The catalogue keeps only its rows.
            res.erase(it);
        }
    }
    if (!document) {
        engine::utils::Log::e("[OInternalShop] shop.xml is not loaded: the store sells nothing");
        // Rows of an earlier init are dropped too, so a failed load does not leave an old
        // catalogue on sale.
        rows().clear();
        return;
    }
    init(*document);
}

void OInternalShop::init(const pugi::xml_node& document) {
    rows().clear();
    // Given a whole document, the first element child is the root; this steps over a declaration
    // or comments in front of it. Any other node is taken as the root itself.
    const pugi::xml_node root = document.type() != pugi::node_document
                                    ? document
                                    : document.find_child([](const pugi::xml_node& n) {
                                          return n.type() == pugi::node_element;
                                      });
    for (const pugi::xml_node& item : root.children("item")) {
        const std::string id = item.attribute("id").value();
        auto refuse = [&id](const std::string& why) {
            engine::utils::Log::e("[OInternalShop] the row " + id + " was refused: " + why);
        };
        const double price = leadingNumber(item.attribute("price").value());
        const auto num = countOf(item.attribute("num"), 0);
        // -1 is a permitted free count, unlike for num.
        const auto numFree = countOf(item.attribute("numFree"), -1);
        try {
            // The row is built inside the try because an OError on the way refuses only this row.
            // The zeros put in for refused counts do not reach the list, since the checks below
            // run before push_back.
            OInternalShopItem row(id, item.attribute("name").value(), item.attribute("currencyType").value(), price,
                                  num.value_or(0), numFree.value_or(0));
            if (!NumberText::numberIn(price, 0, NumberText::MAX_CONTENT_VALUE))
                refuse(std::string("price ") + item.attribute("price").value());
            else if (!num || !numFree)
                refuse(std::string("num ") + item.attribute("num").value() + ", numFree " +
                       item.attribute("numFree").value());
            else
                rows().push_back(std::move(row));
        } catch (const engine::OError& e) {
            refuse(e.message());
        }
    }
    // Must come last: the split overwrites values of rows that already exist.
    applySplit();
}

void OInternalShop::applySplit() {
    // Without a ready split system, a current player, a split id or a matching split, the
    // catalogue values stand.
    if (!service::splits::OSplitSystem::isInited()) return;
    auto* info = OGameInfo::current();
    if (!info) return;
    const auto splitId = info->getSplitID();
    if (!splitId) return;
    const auto split = service::splits::OSplitSystem::getSplitsByID(*splitId);
    if (!split) return;
    for (auto& row : rows()) {
        const auto params = split->getShopParamsByID(row.id);
        if (!params) continue;
        if (params->numFree)
            if (auto n = splitCountOf(row.id, "numFree", *params->numFree, -1)) row.numFreeItems = *n;
        if (params->num)
            if (auto n = splitCountOf(row.id, "num", *params->num, 0)) row.numItems = *n;
    }
}

const OInternalShopItem* OInternalShop::find(const std::string& id) {
    for (const auto& row : rows())
        if (row.id == id) return &row;
    return nullptr;
}

std::string OInternalShop::getPriceById(const std::string& id) {
    const auto* row = find(id);
    return row ? row->currencyType + "_" + engine::utils::numberText(row->price) : std::string();
}

std::string OInternalShop::getNameById(const std::string& id) {
    const auto* row = find(id);
    return row ? row->name : std::string();
}

std::int32_t OInternalShop::getNumById(const std::string& id) {
    const auto* row = find(id);
    return row ? row->numItems : 0;
}

std::int32_t OInternalShop::getNumFreeById(const std::string& id) {
    const auto* row = find(id);
    // -1 can also be a row's own value, so it does not prove that the id is unknown.
    return row ? row->numFreeItems : -1;
}

void OInternalShop::purchase(const std::string& id, Success success, Fail fail) {
    const auto* row = find(id);
    if (!row) return;
    if (row->currencyType == OInternalShopItem::CURRENCY_REAL) {
        payReal(*row, std::move(success), std::move(fail));
        return;
    }
    // Copied before any callback runs, because a callback may rebuild the list and leave row
    // dangling.
    const std::int32_t num = row->numItems;
    if (row->currencyType == OInternalShopItem::CURRENCY_FREE) {
        if (success) success(num);
        return;
    }
    auto* info = OGameInfo::current();
    // Any currency other than real, free or gems is charged to the coin balance.
    const bool gems = row->currencyType == OInternalShopItem::CURRENCY_GEMS;
    // The price is already taken when success runs. With no current game info nothing can be paid,
    // and the caller gets the same answer as for too small a balance.
    if (info && pay(*info, gems, row->price)) {
        if (success) success(num);
    } else if (fail) {
        fail(gems ? FAIL_GEMS : FAIL_COINS);
    }
}

void OInternalShop::payReal(const OInternalShopItem& item, Success success, Fail fail) {
    // Called for its effect: it installs the desktop service when there is none, so the pointer
    // used below is not null.
    billing();
    // Held weakly so that a callback stored by the service does not keep that service alive.
    std::weak_ptr<Billing> service = installedBilling();
    // Shared on the heap because copies of the callback must all see the same flag.
    auto answered = std::make_shared<bool>(false);
    // The id and count are copied, as the answer may come after the list holding the item was
    // rebuilt.
    const std::string id = item.id;
    const std::int32_t num = item.numItems;
    installedBilling()->purchase(id, [=](const Payment& payment) {
        // One answer per request: a repeated one changes nothing.
        if (*answered) {
            engine::utils::Log::w("[OInternalShop] a payment was answered twice: " + id);
            return;
        }
        *answered = true;
        if (!payment.confirmed()) {
            if (fail) fail(payment.error.empty() ? Billing::FAILED : payment.error);
            return;
        }
        // Goods need a confirmation for this very product, with an order id that has not been
        // credited before.
        if (payment.productId != id || payment.orderId.empty() || creditedOrders().count(payment.orderId)) {
            engine::utils::Log::e("[OInternalShop] a confirmation that does not match the request was refused: " + id);
            if (fail) fail(Billing::FAILED);
            return;
        }
        // Recorded before success runs, so the same order confirmed again during that call is
        // refused.
        creditedOrders().insert(payment.orderId);
        if (success) success(num);
        // The order is finished only after the goods were handed over; if the service is gone by
        // then, this step is skipped.
        if (auto b = service.lock()) b->finish(payment.orderId);
    });
}

void OInternalShop::setBilling(std::shared_ptr<Billing> billing) {
    installedBilling() = billing ? std::move(billing) : std::make_shared<platform::billing::DesktopBilling>();
}

Billing& OInternalShop::billing() {
    // Created on demand, which also covers the first call after reset.
    if (!installedBilling()) setBilling(nullptr);
    return *installedBilling();
}

const std::vector<OInternalShopItem>& OInternalShop::items() { return rows(); }

void OInternalShop::reset() {
    rows().clear();
    // Forgetting the credited orders means an order id seen before the reset would be accepted
    // again.
    creditedOrders().clear();
    installedBilling().reset();
}

}  // namespace game::objects
