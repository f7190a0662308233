#pragma once
// Keeps one distributor's catalogue fetched while a page shows it: at once, and again whenever the
// distributors are listed anew (the first list after a session starts, or a retried one), since only
// a listed distributor's catalogue can be fetched.

#include <QtGlobal>

class ProviderContainer;

class CatalogueFetch {
 public:
  // Asks for the catalogue at once.
  CatalogueFetch(ProviderContainer& container, qint64 did);
  // To be called on every change of the purchase state.
  void stateChanged();

 private:
  void fetch();

  ProviderContainer& container_;
  qint64 did_;
  qsizetype knownCatalogues_ = -1;
};
