// What a point-of-sale card writes, read off the painter: the card is painted, not built of widgets.

#include "app_ui/src/sreens/pos_ui/pos_product_card.h"
#include "app_ui/src/sreens/pos_ui/pos_products_model.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

namespace {

// Keeps the texts drawn and nothing else.
class TextRecorder : public QPaintEngine {
 public:
  TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
  Type type() const override { return QPaintEngine::User; }

  QStringList texts;
};

class RecordingDevice : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine; }
  mutable TextRecorder engine;

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
      case PdmHeight:
        return 400;
      case PdmDepth:
        return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
      default:
        return QPaintDevice::metric(metric);
    }
  }
};

// The texts of the card of one line with these strengths.
QStringList cardTexts(const QStringList& strengths) {
  StockData line;
  line.id = 1;
  line.quantity = 5;
  line.sellingPrice = 50.0;
  line.product = StockProductData{};
  line.product->name = QStringLiteral("Lipitor");
  line.product->brand = QStringLiteral("Pfizer");
  line.product->strength = strengths;
  PosProductsModel model;
  model.setLines({line});
  PosProductCard card({}, {});
  QStyleOptionViewItem option;
  option.rect = QRect(0, 0, 160, PosProductCard::kHeight);
  RecordingDevice device;
  {
    QPainter painter(&device);
    card.paint(&painter, option, model.index(0));
  }
  return device.engine.texts;
}

TEST(PosProductCard, ShowsTheStrengthsApartFromOneAnother) {
  const QStringList two = cardTexts({"10 MG", "20 MG"});
  EXPECT_TRUE(two.contains("10 MG, 20 MG")) << two.join(" | ").toStdString();
  EXPECT_TRUE(cardTexts({"500 MG"}).contains("500 MG"));
  const QStringList without = cardTexts({});
  EXPECT_EQ(without.filter("MG"), QStringList());
  EXPECT_TRUE(without.contains("Pfizer"));
}

}  // namespace
