#include "app/modules/stock_management/model/catalogue_lookup.h"

#include <algorithm>

namespace {

// Edits (insert, delete, replace, swap of neighbours) between two names, or more than `most` when the
// count goes beyond it.
int editDistance(const QString& a, const QString& b, int most) {
  const qsizetype n = a.size(), m = b.size();
  std::vector<int> before(size_t(m + 1)), previous(size_t(m + 1)), current(size_t(m + 1));
  for (qsizetype j = 0; j <= m; ++j) previous[size_t(j)] = int(j);
  for (qsizetype i = 1; i <= n; ++i) {
    current[0] = int(i);
    int rowBest = current[0];
    for (qsizetype j = 1; j <= m; ++j) {
      const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      int best = std::min({previous[size_t(j)] + 1, current[size_t(j - 1)] + 1, previous[size_t(j - 1)] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) best = std::min(best, before[size_t(j - 2)] + 1);
      current[size_t(j)] = best;
      rowBest = std::min(rowBest, best);
    }
    if (rowBest > most) return most + 1;
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[size_t(m)];
}

// The hashes of a name and of each spelling of it with one character left out (polynomial hashes, so
// no spelling is built as a text). Two names within two edits share one of these for most slips.
template <typename Visit>
void forEachSpelling(const QString& name, Visit visit) {
  constexpr quint64 kBase = 0x100000001B3ULL;
  const qsizetype n = name.size();
  thread_local std::vector<quint64> prefix, power;
  prefix.assign(size_t(n + 1), 0);
  power.assign(size_t(n + 1), 1);
  for (qsizetype i = 0; i < n; ++i) {
    prefix[size_t(i + 1)] = prefix[size_t(i)] * kBase + name[i].unicode() + 1;
    power[size_t(i + 1)] = power[size_t(i)] * kBase;
  }
  const auto withLength = [](quint64 hash, qsizetype length) { return hash ^ (quint64(length) * 0x9E3779B97F4A7C15ULL); };
  visit(withLength(prefix[size_t(n)], n));
  quint64 suffix = 0;  // the hash of what follows character i
  for (qsizetype i = n - 1; i >= 0; --i) {
    visit(withLength(prefix[size_t(i)] * power[size_t(n - 1 - i)] + suffix, n - 1));
    suffix += (name[i].unicode() + 1) * power[size_t(n - 1 - i)];
  }
}

// An index entry: the spelling's hash in the high bits, the name's index in the low ones, so the index
// is one sorted array of integers. Hashes that then collide only cost a closer look.
constexpr int kNameBits = 24;
constexpr quint64 kNameMask = (quint64(1) << kNameBits) - 1;
quint64 entry(quint64 hash, int name) { return (hash & ~kNameMask) | quint64(name); }

constexpr int kMostEdits = 2;

}  // namespace

QString CatalogueLookup::folded(const QString& name) { return name.simplified().toCaseFolded(); }

QStringList CatalogueLookup::alternativeNames(const ProductData& product) {
  QStringList names;
  const Json& other = product.alternativeNames;
  if (other.is_array()) {
    for (const Json& name : other)
      if (name.is_string()) names.push_back(QString::fromStdString(name.get<std::string>()));
  } else if (other.is_string()) {
    for (const QString& name : product.alternativeNamesText().split(QLatin1Char(','))) names.push_back(name);
  }
  names.removeIf([](const QString& name) { return name.trimmed().isEmpty(); });
  return names;
}

CatalogueLookup::CatalogueLookup(ProductList products) : products_(std::move(products)) {
  QHash<QString, int> nameAt;
  const auto remember = [&](const QString& shown) {
    const QString key = folded(shown);
    if (nameAt.contains(key)) return key;
    const int index = int(names_.size());
    nameAt.insert(key, index);
    names_.push_back(key);
    shownNames_.push_back(shown.simplified());
    return key;
  };
  for (int i = 0; i < products_.size(); ++i) {
    const ProductData& product = products_[i];
    if (!product.id) continue;  // nothing could be added to it
    if (product.name && !product.name->trimmed().isEmpty()) byOwnName_[remember(*product.name)].push_back(i);
    for (const QString& other : alternativeNames(product)) {
      QList<int>& holders = byOtherName_[remember(other)];
      if (holders.isEmpty() || holders.back() != i) holders.push_back(i);
    }
    if (product.brand && !product.brand->trimmed().isEmpty()) byBrand_[remember(*product.brand)].push_back(i);
  }
}

CatalogueLookup::Named CatalogueLookup::named(const QString& name) const {
  const QString key = folded(name);
  Named found;
  found.ownName = byOwnName_.value(key);
  for (int index : byBrand_.value(key))
    if (!found.ownName.contains(index)) found.brand.push_back(index);
  for (int index : byOtherName_.value(key))
    if (!found.ownName.contains(index) && !found.brand.contains(index)) found.otherName.push_back(index);
  return found;
}

void CatalogueLookup::buildSpellingIndex() const {
  if (!spellings_.empty()) return;
  size_t count = 0;
  for (const QString& name : names_) count += size_t(name.size()) + 1;
  spellings_.reserve(count);
  // Names beyond what the entry holds get no suggestions (a catalogue of 16 million names).
  const int indexed = int(std::min<qsizetype>(names_.size(), qsizetype(kNameMask)));
  for (int i = 0; i < indexed; ++i) forEachSpelling(names_[i], [&](quint64 hash) { spellings_.push_back(entry(hash, i)); });
  std::sort(spellings_.begin(), spellings_.end());
}

std::optional<QString> CatalogueLookup::closestName(const QString& name) const {
  const QString key = folded(name);
  if (key.isEmpty() || names_.isEmpty()) return std::nullopt;
  buildSpellingIndex();
  int bestIndex = -1;
  int bestEdits = kMostEdits + 1;
  forEachSpelling(key, [&](quint64 hash) {
    auto at = std::lower_bound(spellings_.begin(), spellings_.end(), entry(hash, 0));
    for (; at != spellings_.end() && (*at & ~kNameMask) == (hash & ~kNameMask); ++at) {
      const int index = int(*at & kNameMask);
      if (index == bestIndex) continue;
      const int edits = editDistance(key, names_[index], std::min(bestEdits, kMostEdits));
      if (edits < bestEdits || (edits == bestEdits && index < bestIndex)) {
        bestEdits = edits;
        bestIndex = index;
      }
    }
  });
  if (bestIndex < 0 || bestEdits > kMostEdits) return std::nullopt;
  return shownNames_[bestIndex];
}
