/*
 * Turns the rows of a stock file into stock lines or into reasons for refusal. checkStockRows()
 * sets a header apart and passes the other rows to checkStockRow(), which picks a catalogue
 * product and reads the figures through a RowReview; a single problem leaves the row without a
 * line. The ready rows are then cut up by readyChunks(), turned into lines by linesOf(), and
 * settled by markAdded() or markNotAdded(). Row indexes link all these steps, so the rows must
 * keep their order and number in between.
 */
#include "app/modules/stock_management/model/bulk_stock_check.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <optional>

namespace {

using platform::CsvCell;
using platform::CsvRow;

// The backend's bounds: 10 million units or shillings, 100 years of notice, expiry dates from 1970 to
// 2199, strengths of at most 100 characters.
constexpr qint64 kHighestQuantity = 10'000'000;
constexpr double kHighestAmount = 10'000'000.0;
constexpr qint64 kHighestMonths = 1200;
constexpr int kFirstExpiryYear = 1970;
constexpr int kLastExpiryYear = 2199;
constexpr qsizetype kLongestStrength = 100;

// The values index straight into a row, so their order is the file's column order; columnNames()
// in bulk_problem_rows.cpp lists the same order and must change with it.
enum Column { kName, kBrand, kQuantity, kAlertQuantity, kNotificationPeriod, kCostPrice, kSellingPrice, kExpiry, kStrength };

// A row cut short reads as blank cells, so a missing last column is reported like an empty one. A
// non-empty result also proves that row[column] exists, which whole() and amount() rely on.
QString cellText(const CsvRow& row, int column) {
  return column < row.size() ? platform::csvCellText(row[column]).trimmed() : QString();
}

// The problems of one row, gathered so the person fixes them in one go.
class RowReview {
 public:
  // Keeps a reference only, so the row must outlive the review.
  explicit RowReview(const CsvRow& row) : row_(row) {}

  std::optional<qint64> whole(int column, const QString& label, qint64 highest) {
    const QString shown = cellText(row_, column);
    if (shown.isEmpty()) return missing(label);
    const CsvCell& cell = row_[column];
    std::optional<qint64> value;
    // A decimal cell passes when it has no fraction: 12.0 gives 12, 12.5 is refused. The size
    // bound comes before the cast so the value fits a qint64; it also stops infinity, which equals
    // its own floor. A text cell matches neither type and is refused.
    if (const auto* number = std::get_if<qint64>(&cell)) value = *number;
    else if (const auto* fraction = std::get_if<double>(&cell); fraction && std::floor(*fraction) == *fraction &&
                                                                 std::abs(*fraction) <= double(highest) * 10)
      value = qint64(*fraction);
    if (!value) return refuse(label + QLatin1Char(' ') + shown + QStringLiteral(" is not a whole number"));
    if (*value < 0) return refuse(label + QLatin1Char(' ') + shown + QStringLiteral(" is below 0"));
    if (*value > highest)
      return refuse(label + QLatin1Char(' ') + groupedCount(*value) + QStringLiteral(" is above the highest allowed, ") +
                    groupedCount(highest));
    return value;
  }

  std::optional<double> amount(int column, const QString& label) {
    const QString shown = cellText(row_, column);
    if (shown.isEmpty()) return missing(label);
    const CsvCell& cell = row_[column];
    std::optional<double> value;
    if (const auto* number = std::get_if<qint64>(&cell)) value = double(*number);
    else if (const auto* fraction = std::get_if<double>(&cell)) value = *fraction;
    if (!value) return refuse(label + QLatin1Char(' ') + shown + QStringLiteral(" is not an amount"));
    if (*value < 0) return refuse(label + QLatin1Char(' ') + shown + QStringLiteral(" is below 0"));
    if (*value > kHighestAmount)
      return refuse(label + QLatin1Char(' ') + shown + QStringLiteral(" is above the highest allowed, 10,000,000"));
    // Binary fractions are rarely exact, so a small tolerance is allowed: 0.29 * 100 falls just
    // short of 29 and passes, while 12.345 gives 1234.5, half a cent away, and is refused. The
    // value returned is rounded to the cent.
    const double cents = *value * 100.0;
    if (std::abs(cents - std::round(cents)) > 1e-6)
      return refuse(label + QLatin1Char(' ') + shown + QStringLiteral(" has more than two decimals"));
    return std::round(cents) / 100.0;
  }

  std::optional<qint64> expiry() {
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QString label = QStringLiteral("Expiry date");
    const QString shown = cellText(row_, kExpiry);
    if (shown.isEmpty()) return missing(label);
    const auto parts = form.match(shown);
    if (!parts.hasMatch())
      return refuse(label + QLatin1Char(' ') + shown + QStringLiteral(" is not in the form dd/mm/yyyy"));
    // The captures run day, month, year, while QDate takes year, month, day. A text such as
    // 31/02/2025 fits the pattern but is no valid date, hence the next test.
    const QDate date(parts.captured(3).toInt(), parts.captured(2).toInt(), parts.captured(1).toInt());
    if (!date.isValid()) return refuse(label + QLatin1Char(' ') + shown + QStringLiteral(" is not a date"));
    if (date.year() < kFirstExpiryYear || date.year() > kLastExpiryYear)
      return refuse(label + QLatin1Char(' ') + shown + QStringLiteral(" is not between 1970 and 2199"));
    // Midnight at the start of that day in the system's time zone, so the same date gives another
    // number on a machine set to another zone.
    return date.startOfDay().toMSecsSinceEpoch();
  }

  void refuseText(const QString& problem) { problems_.push_back(problem); }
  bool clean() const { return problems_.isEmpty(); }
  QString problems() const { return problems_.join(QStringLiteral("; ")); }

 private:
  // Returning nullopt lets the callers record a problem and leave in one statement, whichever
  // optional type they return.
  std::nullopt_t missing(const QString& label) { return refuse(label + QStringLiteral(" missing")); }
  std::nullopt_t refuse(const QString& problem) {
    problems_.push_back(problem);
    return std::nullopt;
  }

  const CsvRow& row_;
  QStringList problems_;
};

// Case and spaces do not count when strengths are compared: "500 MG" and "500mg" share the key
// "500mg".
QString strengthKey(const QString& strength) {
  QString key = strength.toCaseFolded();
  key.removeIf([](QChar c) { return c.isSpace(); });
  return key;
}

// Drops blanks and exact repeats, keeping the order in which the names first appear.
QString listed(const QStringList& names) {
  QStringList unique;
  for (const QString& name : names)
    if (!name.isEmpty() && !unique.contains(name)) unique.push_back(name);
  return unique.join(QStringLiteral(", "));
}

QString brandOf(const ProductData& product) { return product.brand.value_or(QString()).simplified(); }

// The product a row names, or why none: by name, then brand, then strength.
struct ProductChoice {
  // Null means refused, with the reason in problem. Otherwise it points to an element of the
  // catalogue's product list, not to a copy.
  const ProductData* product = nullptr;
  QString strength;  // as the catalogue writes it, or as typed when the product lists none
  QString problem;

  static ProductChoice refused(QString problem) {
    ProductChoice choice;
    choice.problem = std::move(problem);
    return choice;
  }
};

// The rows' candidates are indexes into the catalogue's products; each narrowing step keeps those that
// fit its column, or says why none does.
using Candidates = QList<int>;

// The name as the catalogue writes it (its product name or brand), else as typed.
QString shownNameOf(const QString& name, const ProductData& first) {
  // A row typed "ZETA" is reported as "Zeta" if the catalogue writes it so. A match through an
  // alternative name finds neither text equal and keeps what was typed.
  for (const auto& written : {first.name, first.brand})
    if (written && CatalogueLookup::folded(*written) == CatalogueLookup::folded(name)) return written->simplified();
  return name;
}

std::optional<QString> narrowByBrand(Candidates& candidates, const QString& name, const QString& shownName,
                                     const QString& brand, const ProductList& products) {
  const QString key = CatalogueLookup::folded(brand);
  // A row naming the product by its brand gives the manufacturer in the brand column.
  const QString nameKey = CatalogueLookup::folded(name);
  // Filters a copy, so that a refusal can still list the brands of the untouched candidates. With
  // name "Zeta" and brand "Maker", a product whose brand is "Zeta" stays, because its brand equals
  // the row's name.
  Candidates byBrand = candidates;
  byBrand.removeIf([&](int i) {
    const QString productBrand = CatalogueLookup::folded(brandOf(products[i]));
    return productBrand != key && productBrand != nameKey;
  });
  if (byBrand.isEmpty()) {
    QStringList brands;
    for (int i : candidates) brands.push_back(brandOf(products[i]));
    return QStringLiteral("No ") + shownName + QStringLiteral(" by ") + brand + QStringLiteral(" in the catalogue (brands: ") +
           listed(brands) + QLatin1Char(')');
  }
  candidates = byBrand;
  return std::nullopt;
}

std::optional<QString> narrowByStrength(Candidates& candidates, const QString& shownName, const QString& strength,
                                        const ProductList& products) {
  const QString key = strengthKey(strength);
  Candidates byStrength = candidates;
  // A product that lists no strengths fits whichever one is typed, and stays beside those that
  // list it.
  byStrength.removeIf([&](int i) {
    const QStringList& strengths = products[i].strength;
    return !strengths.isEmpty() &&
           std::none_of(strengths.begin(), strengths.end(), [&](const QString& s) { return strengthKey(s) == key; });
  });
  if (byStrength.isEmpty()) {
    QStringList strengths;
    for (int i : candidates) strengths += products[i].strength;
    return QStringLiteral("Strength ") + strength + QStringLiteral(" not listed for ") + shownName + QStringLiteral(" (listed: ") +
           listed(strengths) + QLatin1Char(')');
  }
  candidates = byStrength;
  return std::nullopt;
}

// Without a brand column, the candidates left must all be one brand's.
std::optional<QString> oneBrandLeft(const Candidates& candidates, const QString& shownName, const ProductList& products) {
  QStringList brands;
  for (int i : candidates) brands.push_back(brandOf(products[i]));
  // A product without a brand counts as a brand of its own here, so one branded and one unbranded
  // candidate are still ambiguous.
  if (QSet<QString>(brands.begin(), brands.end()).size() <= 1) return std::nullopt;
  return QStringLiteral("Several products are named ") + shownName + QStringLiteral(": give the brand (") + listed(brands) +
         QLatin1Char(')');
}

ProductChoice chooseProduct(const QString& name, const QString& brand, const QString& strength,
                            const CatalogueLookup& catalogue) {
  const ProductList& products = catalogue.products();
  const CatalogueLookup::Named named = catalogue.named(name);
  if (named.isEmpty()) {
    // Asked only when nothing matches, as the first such call builds the lookup's spelling index.
    const auto closest = catalogue.closestName(name);
    return ProductChoice::refused(QStringLiteral("No product named ") + name +
                                  (closest ? QStringLiteral(" — did you mean ") + *closest + QLatin1Char('?') : QString()));
  }
  // Without a brand the closest match counts (a product's own name before a brand before another
  // name); with one, every product called that may be the one it names.
  Candidates candidates = brand.isEmpty() ? named.closest() : named.all();
  const QString shownName = shownNameOf(name, products[candidates.front()]);
  std::optional<QString> problem;
  if (!brand.isEmpty()) problem = narrowByBrand(candidates, name, shownName, brand, products);
  if (!problem && !strength.isEmpty()) problem = narrowByStrength(candidates, shownName, strength, products);
  // Comes after the strength on purpose: if two brands share a name but only one lists the typed
  // strength, the row is already settled and needs no brand.
  if (!problem && brand.isEmpty()) problem = oneBrandLeft(candidates, shownName, products);
  if (problem) return ProductChoice::refused(*problem);

  ProductChoice choice;
  // A narrowing step that reports no problem leaves at least one candidate. Where several remain,
  // the first is taken.
  choice.product = &products[candidates.front()];
  choice.strength = strength;
  // Replaces the typed strength by the catalogue's spelling, "500 MG" becoming "500mg"; if several
  // entries share the key, the last one wins.
  for (const QString& s : choice.product->strength)
    if (strengthKey(s) == strengthKey(strength)) choice.strength = s;
  return choice;
}

StockProductData productOfLine(const ProductData& product) {
  StockProductData data;
  // CatalogueLookup leaves products without an id out of its name tables, so a product chosen
  // through it has one.
  data.id = product.id.value_or(0);
  data.name = product.name;
  data.alternativeNames = product.alternativeNames;
  data.strength = product.strength;
  data.brand = product.brand;
  return data;
}

}  // namespace

QList<QList<int>> BulkStockCheck::readyChunks(int size) const {
  QList<QList<int>> chunks;
  for (int i = 0; i < rows.size(); ++i) {
    if (!rows[i].ready()) continue;
    // With ready rows 1, 2, 4, 5, 6 and size 2 this gives [1, 2], [4, 5], [6]. A size of 0 or less
    // puts each row in a chunk of its own.
    if (chunks.isEmpty() || chunks.back().size() >= size) chunks.push_back(QList<int>());
    chunks.back().push_back(i);
  }
  return chunks;
}

// The English locale is fixed so the commas match the "10,000,000" written out in amount(),
// whatever the system's language.
QString groupedCount(qint64 value) { return QLocale(QLocale::English).toString(value); }

StockList BulkStockCheck::linesOf(const QList<int>& rowIndexes) const {
  StockList lines;
  lines.reserve(rowIndexes.size());
  // Rows without a line are skipped, so the result can be shorter than the indexes given. Take the
  // lines before marking the rows, since both marks discard them.
  for (int i : rowIndexes)
    if (rows[i].line) lines.push_back(*rows[i].line);
  return lines;
}

void BulkStockCheck::markAdded(const QList<int>& rowIndexes) {
  for (int i : rowIndexes) {
    // Tested before the line is reset, so marking a row twice lowers the count once.
    if (rows[i].ready()) --readyCount;
    rows[i].line.reset();
    rows[i].added = true;
  }
}

void BulkStockCheck::markNotAdded(const QList<int>& rowIndexes, const QString& problem) {
  for (int i : rowIndexes) {
    if (rows[i].ready()) --readyCount;
    rows[i].line.reset();
    // Replaces the empty problem of a ready row, which is what makes problemRowsTable() include
    // it.
    rows[i].problem = problem;
  }
}

bool isHeaderRow(const platform::CsvRow& row) {
  // One cell that is not text makes the first row a stock row. A row with no cells at all counts
  // as a header, as none_of holds for an empty range.
  return std::none_of(row.begin(), row.end(), [](const CsvCell& cell) { return !std::holds_alternative<QString>(cell); });
}

BulkRowStatus checkStockRow(const platform::CsvRow& row, const CatalogueLookup& catalogue) {
  RowReview review(row);
  const QString name = cellText(row, kName).simplified();
  const QString brand = cellText(row, kBrand).simplified();
  const QString strength = cellText(row, kStrength).simplified();

  ProductChoice choice;
  // A row without a product still has its figures checked below, so its problems are reported
  // together, in the order of these checks.
  if (name.isEmpty()) review.refuseText(QStringLiteral("Product name missing"));
  else {
    choice = chooseProduct(name, brand, strength, catalogue);
    if (!choice.product) review.refuseText(choice.problem);
  }
  if (strength.size() > kLongestStrength)
    review.refuseText(QStringLiteral("Strength is longer than 100 characters"));
  const auto quantity = review.whole(kQuantity, QStringLiteral("Quantity"), kHighestQuantity);
  const auto alertQuantity = review.whole(kAlertQuantity, QStringLiteral("Alert quantity"), kHighestQuantity);
  const auto months = review.whole(kNotificationPeriod, QStringLiteral("Notification period"), kHighestMonths);
  const auto costPrice = review.amount(kCostPrice, QStringLiteral("Cost price"));
  const auto sellingPrice = review.amount(kSellingPrice, QStringLiteral("Selling price"));
  const auto expiry = review.expiry();
  // Past this test the product is set and the figures all have values, because each refusal above
  // recorded a problem.
  if (!review.clean()) {
    BulkRowStatus refused;
    refused.problem = review.problems();
    return refused;
  }

  StockData line;
  line.id = choice.product->id;
  line.product = productOfLine(*choice.product);
  line.quantity = quantity;
  line.alertQuantity = alertQuantity;
  line.notificationPeriod = months;
  line.costPrice = costPrice;
  line.sellingPrice = sellingPrice;
  line.expiryDate = expiry;
  // With no strength typed and none matched, the line carries a JSON null rather than an empty
  // text.
  line.strength = choice.strength.isEmpty() ? Json(nullptr) : Json(choice.strength.toStdString());
  line.isTaxable = false;
  BulkRowStatus ready;
  ready.line = std::move(line);
  return ready;
}

BulkStockCheck checkStockRows(const platform::CsvRows& rows, const CatalogueLookup& catalogue) {
  BulkStockCheck check;
  check.firstRowIsHeader = !rows.isEmpty() && isHeaderRow(rows.front());
  check.rows.reserve(rows.size());
  for (qsizetype i = 0; i < rows.size(); ++i) {
    if (i == 0 && check.firstRowIsHeader) {
      // The header gets an empty status so that check.rows[i] stays the result of rows[i];
      // problemRowsTable() pairs them by index.
      check.rows.push_back(BulkRowStatus());
      continue;
    }
    check.rows.push_back(checkStockRow(rows[i], catalogue));
    // Counted here and lowered by the two marks, so readyCount equals the number of rows that hold
    // a line.
    if (check.rows.back().ready()) ++check.readyCount;
  }
  return check;
}
