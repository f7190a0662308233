#include "app/modules/buy/view/catalogue_fetch.h"

#include "app/modules/buy/service/buy_service.h"
#include "platform/launch.h"
#include "platform/provider.h"

CatalogueFetch::CatalogueFetch(ProviderContainer& container, qint64 did) : container_(container), did_(did) {
  knownCatalogues_ = container_.read(buyServiceProvider)->state().distributorProducts.size();
  fetch();
}

void CatalogueFetch::stateChanged() {
  const qsizetype catalogues = container_.read(buyServiceProvider)->state().distributorProducts.size();
  if (catalogues == knownCatalogues_) return;
  knownCatalogues_ = catalogues;
  fetch();
}

// The service fetches only what is due: a catalogue already listed is left as it is.
void CatalogueFetch::fetch() { platform::launch(container_.read(buyServiceProvider)->getDistProducts(did_), "catalogue"); }
