#pragma once
// The adverts shown large: a modal page over the whole window, one picture per page, starting on the
// picture that was tapped. Pages turn with a swipe, the arrow buttons or the arrow keys.

#include <QStringList>
#include <QWidget>

class ADialog;
class QStackedWidget;
class QToolButton;

class ImageGallery : public QWidget {
  Q_OBJECT
 public:
  // Opens the gallery over the context's window on the first picture whose address is `url` (the
  // first picture when none is). Returns the dialog holding it.
  static ADialog* show(QWidget* context, const QStringList& urls, const QString& url);

  ImageGallery(const QStringList& urls, int start, QWidget* parent = nullptr);
  int currentPage() const;
  int pageCount() const;
  void goToPage(int page);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeArrows();
  void updateArrows();

  QStackedWidget* pages_;
  QToolButton* back_;
  QToolButton* previous_;
  QToolButton* next_;
};
