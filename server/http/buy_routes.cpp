// Buying from distributors: the distributors a business may buy from, one distributor's catalogue,
// and the advert banners of the buying screen. Orders themselves are placed in order_routes.cpp.

#include "server/http/buy_json.h"
#include "server/http/http_error.h"
#include "server/http/picture_answer.h"
#include "server/http/routes.h"
#include "server/site/adverts.h"
#include "server/store/account_store.h"
#include "server/store/distributor_store.h"
#include "server/store/order_stock_store.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

bool callerIsTest(Call& call) {
  const auto business = AccountStore(call.db(), call.now()).business(call.caller().businessId);
  return business && business->test;
}

void listDistributors(Call& call) {
  Json answer = Json::array();
  for (const auto& distributor : DistributorStore(call.db()).seenBy(callerIsTest(call)))
    answer.push_back(distributorJson(distributor));
  call.reply(answer);
}

// A catalogue may hold tens of thousands of products: the answer is streamed, not built as a tree.
void showCatalogue(Call& call) {
  const auto distributor = DistributorStore(call.db()).one(call.pathId(), callerIsTest(call));
  if (!distributor) throw HttpError::notFound("Distributor not found");
  call.replyJsonText(distributorCatalogueAnswer(OrderStockStore(call.db(), call.now()).catalogue(distributor->id)));
}

void sendAdvert(Call& call, std::string_view fileName) {
  const auto picture = advertPicture(fileName);
  if (!picture) throw HttpError::notFound("No such picture");
  replyPicture(call, std::string(*picture), "image/png");
}
}  // namespace

void registerBuyRoutes(Routes& routes) {
  routes.api.get("/users/distributors", Access::signedIn(), listDistributors);
  routes.api.get(R"(/stock/distributor/(\d+))", Access::signedIn(), showCatalogue);
  // Any other name under /assets is unknown to the router, so 404.
  for (const std::string stem : {"1", "2", "4"})
    routes.site.get("/assets/" + stem + "\\.png", Access::anyone(),
                    [stem](Call& call) { sendAdvert(call, stem + ".png"); });
}

}  // namespace selvarinex::server
