// The "sale" section of assets/town.json: offer tables, sale lines, customer figures.
#include "scenes/json_fields.h"
#include "scenes/town_data.h"

namespace dealership {
namespace {

constexpr std::size_t kOfferTables = 2;
constexpr std::size_t kSaleLines = 5;
constexpr float kMinPercent = -100.0f;   // an offer of -100 % is nothing; below would be negative
constexpr float kMaxPercent = 1000.0f;

}  // namespace

// Appends to npcPercentageValue without clearing it, so `sale` should arrive with no tables. After
// an error the tables already read stay in it; the caller has to check the reader's state.
void read_sale(JsonFields& f, const Json& doc, SaleDef& sale) {
  const Json* section = f.object(doc, "", "sale");
  if (!section) return;
  if (const Json* tables = f.array(*section, "sale", "npcPercentageValue", kOfferTables)) {
    for (std::size_t t = 0; t < tables->Size() && f.ok(); ++t) {
      const std::string at = JsonFields::index("sale.npcPercentageValue", t);
      const Json& table = (*tables)[t];
      if (!table.IsArray() || table.Empty()) {
        f.fail(at, "needs a non-empty list of percentages");
        return;
      }
      // A table is collected here and moved into `sale` only when all its entries have passed, so
      // a half-read table is never stored.
      std::vector<float> entries;
      for (std::size_t e = 0; e < table.Size(); ++e) {
        float p = 0.0f;
        if (!f.number(table[e], JsonFields::index(at, e), p)) return;
        // Both ends are allowed: -100 and 1000 pass, while -101 fails with the entry's own index
        // in the message.
        if (p < kMinPercent || p > kMaxPercent) return f.fail(JsonFields::index(at, e), "must be within -100..1000");
        entries.push_back(p);
      }
      sale.npcPercentageValue.push_back(std::move(entries));
    }
    // The count is checked last and only if nothing has failed, so an earlier error is not
    // followed by this one.
    if (f.ok() && tables->Size() != kOfferTables) f.fail("sale.npcPercentageValue", "needs exactly 2 tables");
  }
  f.read(*section, "sale", "carSaleBarnaningText", sale.carSaleBarnaningText, kSaleLines);
  f.read(*section, "sale", "customers", sale.customers, 1);
}

}  // namespace dealership
