/*
 * Builds the Settings value from the local store, with a fallback for each of the two choices.
 */
#include "app/modules/settings/model/settings.h"

#include "app/modules/local_storage/nosql_db.h"

Settings Settings::initial(const NoSQLDb& store) {
  return Settings{store.themeMode() == 1 ? ThemeMode::dark : ThemeMode::light,
                  receiptPaperNamed(store.receiptPaper()).value_or(kDefaultReceiptPaper)};
}
