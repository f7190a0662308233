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
  // Claiming all features keeps QPainter from emulating missing ones, so its calls arrive here
  // directly.
  TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
  // QPainter stays inactive and draws nothing if this returns false.
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  // Records the text as it is drawn, so a shortened text would appear in its shortened form, and
  // one drawn in pieces as several entries.
  void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
  Type type() const override { return QPaintEngine::User; }

  QStringList texts;
};

// A paint device without pixels: it hands QPainter the recording engine and answers its questions
// about size and resolution.
class RecordingDevice : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine; }
  // Mutable because paintEngine() is const but has to return a pointer to a non-const engine.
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
      // Qt expects this ratio as an integer multiplied by its fixed scale, so a ratio of 1 is the
      // scale itself.
      case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
      default:
        return QPaintDevice::metric(metric);
    }
  }
};

// The texts `card` draws for `row` of `model`.
QStringList paintedTexts(const PosProductCard& card, const PosProductsModel& model, int row) {
  QStyleOptionViewItem option;
  option.rect = QRect(0, 0, 160, PosProductCard::kHeight);
  RecordingDevice device;
  {
    // The inner block destroys the painter, which ends the painting, before the texts are read and
    // the device goes out of scope.
    QPainter painter(&device);
    card.paint(&painter, option, model.index(row));
  }
  return device.engine.texts;
}

StockData lineOf(const QString& name, const QStringList& strengths = {}, int quantity = 5) {
  StockData line;
  // All lines share this id, so a card that kept its texts by id alone would show the wrong name
  // in the last test.
  line.id = 1;
  line.quantity = quantity;
  line.sellingPrice = 50.0;
  // Puts a product in place before the fields below are written through it.
  line.product = StockProductData{};
  line.product->name = name;
  line.product->brand = QStringLiteral("Pfizer");
  line.product->strength = strengths;
  return line;
}

// The texts of the card of one line with these strengths.
QStringList cardTexts(const QStringList& strengths) {
  PosProductsModel model;
  model.setLines({lineOf(QStringLiteral("Lipitor"), strengths)});
  PosProductCard card({}, {});
  return paintedTexts(card, model, 0);
}

TEST(PosProductCard, ShowsTheStrengthsApartFromOneAnother) {
  const QStringList two = cardTexts({"10 MG", "20 MG"});
  EXPECT_TRUE(two.contains("10 MG, 20 MG")) << two.join(" | ").toStdString();
  EXPECT_TRUE(cardTexts({"500 MG"}).contains("500 MG"));
  const QStringList without = cardTexts({});
  // filter() matches parts of a text, so this fails on a strength drawn in any form, while
  // contains() on the list matches whole entries.
  EXPECT_EQ(without.filter("MG"), QStringList());
  EXPECT_TRUE(without.contains("Pfizer"));
}

TEST(PosProductCard, PaintsTheLineShownNowAfterSearchesAndNewLists) {
  PosProductsModel model;
  model.setLines({lineOf(QStringLiteral("Lipitor")), lineOf(QStringLiteral("Panadol"))});
  // One card serves all three paints, so texts kept from an earlier paint of row 0 would show up
  // below.
  PosProductCard card({}, {});
  EXPECT_TRUE(paintedTexts(card, model, 0).contains("Lipitor"));

  // The search ignores case: "pan" leaves only "Panadol", which moves up from row 1 to row 0.
  model.search(QStringLiteral("pan"));
  EXPECT_TRUE(paintedTexts(card, model, 0).contains("Panadol"));

  // "Aspirin" does not contain "pan", so it can be in row 0 only if the new list is not held to
  // the earlier search. Its quantity of 0 must be written out, not left blank.
  model.setLines({lineOf(QStringLiteral("Aspirin"), {}, 0)});  // the same first row, another line
  const QStringList texts = paintedTexts(card, model, 0);
  EXPECT_TRUE(texts.contains("Aspirin")) << texts.join(" | ").toStdString();
  EXPECT_TRUE(texts.contains("0")) << texts.join(" | ").toStdString();
}

}  // namespace
