// The grid child: a table view over a model of its own. The header row and header column are
// the view's two headers, so they stay in place while the data cells scroll; the data cells
// are the model's, (row - 1, column - 1).
#include "host/grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAccessible>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "host/detail/grid_cell_text.h"
#include "host/detail/grid_tiles.h"
#include "host/detail/native.h"
#include "host/globals.h"

namespace host {

namespace {

// Every row (the header row too) and every new column start at these sizes, in twips.
constexpr float kRowHeightTwips = 285;
constexpr float kColWidthTwips = 960;

int pixelsX(float twips) { return int(std::floor(twips / Screen::TwipsPerPixelX() + 0.5f)); }
int pixelsY(float twips) { return int(std::floor(twips / Screen::TwipsPerPixelY() + 0.5f)); }

// The cell texts, header cells included, row by row; per-cell colours where a caller set them.
class GridModel : public QAbstractTableModel {
public:
    int32_t rows() const { return rows_; }
    int32_t cols() const { return cols_; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : std::max(0, rows_ - 1); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : std::max(0, cols_ - 1); }

    QVariant data(const QModelIndex& index, int role) const override {
        return cellData(index.row() + 1, index.column() + 1, role);
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        return o == Qt::Horizontal ? cellData(0, section + 1, role) : cellData(section + 1, 0, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    QVariant cellData(int32_t r, int32_t c, int role) const {
        if (r < 0 || c < 0 || r >= rows_ || c >= cols_) return {};
        if (role == Qt::DisplayRole) return QString::fromStdString(cells_[size_t(r)][size_t(c)]);
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
        if (role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
            auto it = colours_.find({r, c});
            if (it == colours_.end()) return {};
            const OLE_COLOR colour = role == Qt::BackgroundRole ? it->second.first : it->second.second;
            if (colour == Grid::kNoColor) return {};
            return QBrush(detail::qcolor(colour));
        }
        return {};
    }

    const std::string& text(int32_t r, int32_t c) const { return cells_[size_t(r)][size_t(c)]; }
    // Stores the text only: the grid tells the views (changed) where they need to know.
    void setText(int32_t r, int32_t c, const std::string& t) { cells_[size_t(r)][size_t(c)] = t; }

    std::pair<OLE_COLOR, OLE_COLOR> colours(int32_t r, int32_t c) const {
        auto it = colours_.find({r, c});
        return it == colours_.end() ? std::pair{Grid::kNoColor, Grid::kNoColor} : it->second;
    }
    void setColours(int32_t r, int32_t c, std::pair<OLE_COLOR, OLE_COLOR> v) {
        if (v.first == Grid::kNoColor && v.second == Grid::kNoColor) colours_.erase({r, c});
        else colours_[{r, c}] = v;
    }
    // One half of a cell's pair: &Colours::first is the back colour, &Colours::second the fore.
    using Colours = std::pair<OLE_COLOR, OLE_COLOR>;
    OLE_COLOR colour(int32_t r, int32_t c, OLE_COLOR Colours::*half) const { return colours(r, c).*half; }
    void setColour(int32_t r, int32_t c, OLE_COLOR Colours::*half, OLE_COLOR colour) {
        Colours v = colours(r, c);
        v.*half = colour;
        setColours(r, c, v);
    }

    void setRows(int32_t n) {
        const int before = rowCount(), after = std::max(0, n - 1);
        if (after > before) beginInsertRows({}, before, after - 1);
        if (after < before) beginRemoveRows({}, after, before - 1);
        cells_.resize(size_t(n), std::vector<std::string>(size_t(cols_)));
        rows_ = n;
        dropColoursOutside();
        if (after > before) endInsertRows();
        if (after < before) endRemoveRows();
        if (before == after) headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
    }
    void setCols(int32_t n) {
        const int before = columnCount(), after = std::max(0, n - 1);
        if (after > before) beginInsertColumns({}, before, after - 1);
        if (after < before) beginRemoveColumns({}, after, before - 1);
        for (auto& row : cells_) row.resize(size_t(n));
        cols_ = n;
        dropColoursOutside();
        if (after > before) endInsertColumns();
        if (after < before) endRemoveColumns();
        if (before == after) headerDataChanged(Qt::Vertical, 0, std::max(0, rowCount() - 1));
    }

    // Tells the views that cell (r, c) changed.
    void changed(int32_t r, int32_t c) {
        if (r == 0 && c == 0) return;   // the corner: its button is repainted by the view
        if (r == 0) emit headerDataChanged(Qt::Horizontal, c - 1, c - 1);
        else if (c == 0) emit headerDataChanged(Qt::Vertical, r - 1, r - 1);
        else {
            const QModelIndex i = index(r - 1, c - 1);
            emit dataChanged(i, i);
        }
    }
private:
    void dropColoursOutside() {
        for (auto it = colours_.begin(); it != colours_.end();)
            it = (it->first.first >= rows_ || it->first.second >= cols_) ? colours_.erase(it) : std::next(it);
    }

    int32_t rows_ = 0, cols_ = 0;
    std::vector<std::vector<std::string>> cells_;
    std::map<std::pair<int32_t, int32_t>, std::pair<OLE_COLOR, OLE_COLOR>> colours_;
};

class GridView : public QTableView {
public:
    // The view draws its grid lines itself (paintEvent), each as a fill of one pixel's width,
    // where the table view's own lines are drawn pixel by pixel.
    explicit GridView(Grid* grid) : grid_(grid) { setShowGrid(false); }
    void detach() { grid_ = nullptr; }
    // The headers' and viewport's places, settled now rather than at the next event.
    void settle() { updateGeometries(); }
    // A cell without the grid lines on its right and below.
    QRect visualRect(const QModelIndex& index) const override {
        const QRect r = QTableView::visualRect(index);
        return r.isNull() ? r : r.adjusted(0, 0, -1, -1);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QTableView::paintEvent(e);
        paintGridLines(e->region());
    }
    void mousePressEvent(QMouseEvent* e) override {
        pressed_ = e->button() == Qt::LeftButton ? QPersistentModelIndex(indexAt(e->position().toPoint())) : QPersistentModelIndex();
        QTableView::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QTableView::mouseReleaseEvent(e);
        const bool click = e->button() == Qt::LeftButton && pressed_.isValid() && indexAt(e->position().toPoint()) == pressed_;
        pressed_ = QPersistentModelIndex();
        if (click && grid_) {
            Args a;
            grid_->raise("Click", a);
        }
    }
    void keyPressEvent(QKeyEvent* e) override {
        const int16_t code = detail::keyCodeFromQt(e->key());
        if (code != 0 && grid_) {
            QPointer<GridView> self(this);
            Args a{Variant(code), Variant(detail::shiftFromQt(e->modifiers()))};
            grid_->raise("KeyDown", a);
            if (!self) return;
            if (a[0].toInt() == 0) {
                e->accept();
                return;
            }
        }
        QTableView::keyPressEvent(e);
    }

private:
    // Below each row and right of each column in each part of region, up to the last row and
    // column: the line, in the style's colour for table grids, covers the one pixel between two
    // cells.
    void paintGridLines(const QRegion& region) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QColor colour = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
        const QHeaderView& across = *horizontalHeader();
        const QHeaderView& down = *verticalHeader();
        const int lastX = across.length() - across.offset() - 1, lastY = down.length() - down.offset() - 1;
        QPainter p(viewport());
        for (QRect part : region) {
            part.setBottom(std::min(part.bottom(), lastY));
            part.setRight(std::min(part.right(), lastX));
            if (!part.isValid()) continue;
            const int left = std::max(0, across.visualIndexAt(part.left()));
            int right = across.visualIndexAt(part.right()), bottom = down.visualIndexAt(part.bottom());
            const int top = down.visualIndexAt(part.top());
            if (right == -1) right = across.count() - 1;
            if (bottom == -1) bottom = down.count() - 1;
            if (top == -1 || bottom == -1) continue;
            for (int row = top; row <= bottom; ++row)
                p.fillRect(QRect(part.left(), rowViewportPosition(row) + rowHeight(row) - 1, part.width(), 1), colour);
            for (int column = left; column <= right; ++column)
                p.fillRect(QRect(columnViewportPosition(column) + columnWidth(column) - 1, part.top(), 1, part.height()), colour);
        }
    }

    Grid* grid_;
    QPersistentModelIndex pressed_;
};

// A data cell: a flat fill in its colour (the selection colour when current), its text in a
// clip of its own.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool current = option.state & QStyle::State_Selected;
        const QVariant back = index.data(Qt::BackgroundRole), fore = index.data(Qt::ForegroundRole);
        const QPalette& pal = option.palette;
        const QColor fill = current ? pal.color(QPalette::Active, QPalette::Highlight)
                                    : back.isValid() ? back.value<QBrush>().color() : pal.color(QPalette::Active, QPalette::Base);
        const QColor ink = current ? pal.color(QPalette::Active, QPalette::HighlightedText)
                                   : fore.isValid() ? fore.value<QBrush>().color() : pal.color(QPalette::Active, QPalette::Text);
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect cell = option.rect.adjusted(0, 0, -1, -1);   // the grid lines are the view's
        p->setFont(option.font);
        const auto paintCell = [&](QPainter& q, const QRect& at) {
            q.fillRect(at, fill);
            q.setPen(ink);
            q.setFont(option.font);
            texts_.draw(q, at.adjusted(2, 0, -1, 0), text);
        };
        if (fill.alpha() != 255) {
            paintCell(*p, cell);
            return;
        }
        detail::TileKey key;
        key.add(fill.rgba()).add(ink.rgba()).add(text);
        tiles_.draw(*p, cell, key, paintCell);
    }

private:
    mutable detail::CellTexts texts_;   // laid out once, drawn at every paint
    mutable detail::GridTiles tiles_;   // the cells drawn more than once, as pictures
};

// A header of the grid: its sections are drawn as the style draws them, and kept as pictures
// from their second paint on (see GridTiles), where the style is the one the host sets up.
class GridHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override {
        if (!rect.isValid()) return;
        const auto paint = [this, logicalIndex](QPainter& q, const QRect& at) { QHeaderView::paintSection(&q, at, logicalIndex); };
        if (!drawsPlainSections()) {
            paint(*p, rect);
            return;
        }
        // What the style draws a section from, but its place.
        QStyleOptionHeaderV2 opt;
        initStyleOption(&opt);
        initStyleOptionForIndex(&opt, logicalIndex);
        if (!opt.icon.isNull()) {
            paint(*p, rect);
            return;
        }
        detail::TileKey key;
        key.add(opt.state.toInt())
            .add(opt.position)
            .add(opt.selectedPosition)
            .add(opt.orientation)
            .add(opt.textAlignment.toInt())
            .add(opt.sortIndicator)
            .add(opt.direction)
            .add(opt.textElideMode)
            .add(opt.isSectionDragTarget)
            .add(qint64(opt.palette.cacheKey()))
            .add(opt.text);
        tiles_.draw(*p, rect, key, paint);
    }

private:
    // The host's style, untouched by style sheets, draws a section from its option alone.
    bool drawsPlainSections() const {
        return style() == QApplication::style() && style()->name().compare(u"fusion", Qt::CaseInsensitive) == 0 &&
               styleSheet().isEmpty() && qApp->styleSheet().isEmpty();
    }

    mutable detail::GridTiles tiles_;
};

// Paints the corner cell's text, which the view's corner button leaves out.
class CornerPainter : public QObject {
public:
    explicit CornerPainter(GridModel* model) : model_(model) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Paint) return false;
        auto* button = static_cast<QWidget*>(watched);
        QStyleOptionHeader opt;
        opt.initFrom(button);
        // The corner takes no clicks, yet reads as a header.
        opt.state |= QStyle::State_Enabled;
        opt.palette.setCurrentColorGroup(QPalette::Active);
        opt.rect = button->rect();
        opt.position = QStyleOptionHeader::OnlyOneSection;
        opt.text = model_->cellData(0, 0, Qt::DisplayRole).toString();
        opt.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        QPainter p(button);
        button->style()->drawControl(QStyle::CE_Header, &opt, &p, button);
        return true;
    }
private:
    GridModel* model_;
};

}  // namespace

struct Grid::Impl {
    GridModel model;
    QPointer<GridView> view;
    QPointer<QWidget> corner;

    // A changed cell is repainted where it shows. One scrolled out of sight, or in a grid not
    // shown, is drawn from the model when it comes into view, so the views are not told
    // (a table filled cell by cell would otherwise pay for a notice per cell), unless an
    // assistive technology follows the table's changes.
    void cellChanged(int32_t r, int32_t c) {
        if (QAccessible::isActive() || shows(r, c)) model.changed(r, c);
    }
    // Row r and column c are (partly) in the view's viewport; the header row and column
    // always are. The row is looked at first: in a long table most rows are out of sight.
    bool shows(int32_t r, int32_t c) const {
        const GridView& v = *view;
        if (!v.isVisible() || (r > 0 && !rowShows(r - 1))) return false;
        if (c == 0) return true;
        const int x = v.columnViewportPosition(c - 1);
        return x + v.columnWidth(c - 1) > 0 && x < v.viewport()->width();
    }
    // The view rows in sight, for the viewport's height and scroll place and the number of
    // rows: every row has the one height, so nothing else moves them.
    struct RowsShown {
        int offset = -1, height = -1, count = -1;
        int first = 0, last = -1;
    };
    mutable RowsShown rowsShown;
    bool rowShows(int row) const {
        const GridView& v = *view;
        const int offset = v.verticalHeader()->offset(), height = v.viewport()->height(), count = model.rowCount();
        RowsShown& s = rowsShown;
        if (offset != s.offset || height != s.height || count != s.count) {
            const int first = height > 0 ? v.rowAt(0) : -1, last = v.rowAt(height - 1);
            s = {offset, height, count, first, first < 0 ? -1 : last < 0 ? count - 1 : last};
        }
        return row >= s.first && row <= s.last;
    }
};

Grid::Grid() : impl_(std::make_unique<Impl>()), font_(Font::make()) {
    auto* v = new GridView(this);
    impl_->view = v;
    v->setModel(&impl_->model);
    v->setItemDelegate(new CellDelegate(v));
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectItems);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setTabKeyNavigation(false);
    v->setWordWrap(false);
    v->setTextElideMode(Qt::ElideNone);
    v->setCornerButtonEnabled(false);
    v->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    v->setLineWidth(2);
    v->setFocusPolicy(Qt::StrongFocus);
    // The frame, the headers, the cells, the scroll bars and their corner cover the view: what
    // lies under it is not painted first.
    v->setAttribute(Qt::WA_OpaquePaintEvent);
    for (QHeaderView* h : {v->horizontalHeader(), v->verticalHeader()}) {
        // As the view sets up its own headers, drawn by a header of the grid's.
        auto* mine = new GridHeader(h->orientation(), v);
        mine->setSectionsClickable(true);
        mine->setHighlightSections(true);
        if (h->orientation() == Qt::Horizontal) v->setHorizontalHeader(mine);
        else v->setVerticalHeader(mine);
    }
    for (QHeaderView* h : {v->horizontalHeader(), v->verticalHeader()}) {
        h->setSectionsClickable(false);
        h->setHighlightSections(false);
        h->setSectionResizeMode(QHeaderView::Fixed);
        h->setMinimumSectionSize(0);
        h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    v->horizontalHeader()->setDefaultSectionSize(pixelsX(kColWidthTwips));
    v->horizontalHeader()->setFixedHeight(pixelsY(kRowHeightTwips));
    v->verticalHeader()->setDefaultSectionSize(pixelsY(kRowHeightTwips));
    v->verticalHeader()->setFixedWidth(pixelsX(kColWidthTwips));
    if (auto* corner = v->findChild<QAbstractButton*>()) {
        impl_->corner = corner;
        auto* painter = new CornerPainter(&impl_->model);
        painter->setParent(corner);
        corner->installEventFilter(painter);
    }
    v->resize(0, 0);
    native_->widget = v;
    createNative(6);
    setRows(2);
    setCols(2);
    v->setFont(detail::qfont(*font_));
    applyColors();
}

Grid::~Grid() {
    if (impl_->view) {
        impl_->view->detach();
        impl_->view->setModel(nullptr);
    }
}

// ---- Size and the current cell --------------------------------------------------------------

namespace {
void checkCount(int32_t n) {
    if (n < 0) raiseError(err::InvalidPropertyValue, "A grid cannot have " + std::to_string(n) + " rows or columns");
}
}  // namespace

int32_t Grid::Rows() const { return impl_->model.rows(); }
int32_t Grid::Cols() const { return impl_->model.cols(); }

// A grid that gains its first data cell makes it current, as a new grid starts at (1, 1).
void Grid::setRows(int32_t n) {
    checkCount(n);
    impl_->model.setRows(n);
    impl_->view->horizontalHeader()->setVisible(n >= 1);
    ensureCurrent();
}

void Grid::setCols(int32_t n) {
    checkCount(n);
    impl_->model.setCols(n);
    impl_->view->verticalHeader()->setVisible(n >= 1);
    ensureCurrent();
}

void Grid::ensureCurrent() {
    GridView& v = *impl_->view;
    if (v.currentIndex().isValid() || impl_->model.rowCount() == 0 || impl_->model.columnCount() == 0) return;
    v.selectionModel()->setCurrentIndex(impl_->model.index(0, 0), QItemSelectionModel::ClearAndSelect);
}

int32_t Grid::Row() const {
    const QModelIndex i = impl_->view->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}
int32_t Grid::Col() const {
    const QModelIndex i = impl_->view->currentIndex();
    return i.isValid() ? i.column() + 1 : 0;
}

void Grid::checkCell(int32_t r, int32_t c) const {
    if (r < 0 || r >= Rows()) raiseError(err::SubscriptOutOfRange, "The grid has no row " + std::to_string(r));
    if (c < 0 || c >= Cols()) raiseError(err::SubscriptOutOfRange, "The grid has no column " + std::to_string(c));
}

void Grid::setCurrent(int32_t r, int32_t c) {
    checkCell(r, c);
    if (r == 0 || c == 0) raiseError(err::InvalidPropertyValue, "A fixed cell cannot be the current cell");
    impl_->view->selectionModel()->setCurrentIndex(impl_->model.index(r - 1, c - 1), QItemSelectionModel::ClearAndSelect);
}

void Grid::setRow(int32_t r) { setCurrent(r, Col() > 0 ? Col() : 1); }
void Grid::setCol(int32_t c) { setCurrent(Row() > 0 ? Row() : 1, c); }

int32_t Grid::TopRow() const { return impl_->view->verticalScrollBar()->value() + 1; }
void Grid::setTopRow(int32_t r) {
    if (r < 0 || r >= Rows()) raiseError(err::SubscriptOutOfRange, "The grid has no row " + std::to_string(r));
    if (r == 0) raiseError(err::InvalidPropertyValue, "The header row does not scroll");
    impl_->view->settle();
    impl_->view->verticalScrollBar()->setValue(r - 1);
}

// ---- Cells ------------------------------------------------------------------------------------

std::string Grid::Text() const { return TextRC(Row(), Col()); }
void Grid::setText(const std::string& t) { setTextRC(Row(), Col(), t); }

std::string Grid::TextRC(int32_t r, int32_t c) const {
    checkCell(r, c);
    return impl_->model.text(r, c);
}

void Grid::setTextRC(int32_t r, int32_t c, const std::string& t) {
    checkCell(r, c);
    impl_->model.setText(r, c, t);
    impl_->cellChanged(r, c);
    if (r == 0 && c == 0 && impl_->corner) impl_->corner->update();
}

OLE_COLOR Grid::CellBackColorRC(int32_t r, int32_t c) const {
    checkCell(r, c);
    return impl_->model.colour(r, c, &std::pair<OLE_COLOR, OLE_COLOR>::first);
}
void Grid::setCellBackColorRC(int32_t r, int32_t c, OLE_COLOR colour) {
    checkCell(r, c);
    impl_->model.setColour(r, c, &std::pair<OLE_COLOR, OLE_COLOR>::first, colour);
    impl_->cellChanged(r, c);
}
OLE_COLOR Grid::CellForeColorRC(int32_t r, int32_t c) const {
    checkCell(r, c);
    return impl_->model.colour(r, c, &std::pair<OLE_COLOR, OLE_COLOR>::second);
}
void Grid::setCellForeColorRC(int32_t r, int32_t c, OLE_COLOR colour) {
    checkCell(r, c);
    impl_->model.setColour(r, c, &std::pair<OLE_COLOR, OLE_COLOR>::second, colour);
    impl_->cellChanged(r, c);
}

// ---- Geometry ---------------------------------------------------------------------------------

float Grid::ColWidth(int32_t c) const {
    if (c < 0 || c >= Cols()) raiseError(err::SubscriptOutOfRange, "The grid has no column " + std::to_string(c));
    const GridView& v = *impl_->view;
    const int px = c == 0 ? v.verticalHeader()->width() : v.columnWidth(c - 1);
    return float(px) * Screen::TwipsPerPixelX();
}

void Grid::setColWidth(int32_t c, float twips) {
    if (c < 0 || c >= Cols()) raiseError(err::SubscriptOutOfRange, "The grid has no column " + std::to_string(c));
    if (twips < 0) raiseError(err::InvalidPropertyValue, "A column cannot be " + std::to_string(twips) + " twips wide");
    GridView& v = *impl_->view;
    if (c == 0) v.verticalHeader()->setFixedWidth(pixelsX(twips));
    else v.setColumnWidth(c - 1, pixelsX(twips));
    v.settle();
}

float Grid::RowHeight() const { return float(pixelsY(kRowHeightTwips)) * Screen::TwipsPerPixelY(); }

namespace {
// The current cell's rectangle in the grid window's pixels, its column's and row's full
// size (the grid lines on its right and below included); empty without a current cell.
QRect currentCellRect(GridView& v) {
    const QModelIndex i = v.currentIndex();
    if (!i.isValid()) return {};
    v.settle();
    const QRect inViewport(v.columnViewportPosition(i.column()), v.rowViewportPosition(i.row()),
                           v.columnWidth(i.column()), v.rowHeight(i.row()));
    return inViewport.translated(v.viewport()->geometry().topLeft());
}
}  // namespace

float Grid::CellLeft() const { return float(currentCellRect(*impl_->view).left()) * Screen::TwipsPerPixelX(); }
float Grid::CellTop() const { return float(currentCellRect(*impl_->view).top()) * Screen::TwipsPerPixelY(); }
float Grid::CellWidth() const { return float(currentCellRect(*impl_->view).width()) * Screen::TwipsPerPixelX(); }
float Grid::CellHeight() const { return float(currentCellRect(*impl_->view).height()) * Screen::TwipsPerPixelY(); }

// ---- Colours and font -----------------------------------------------------------------------

void Grid::setSelBackColor(OLE_COLOR c) {
    selBack_ = c;
    applyColors();
}
void Grid::setSelForeColor(OLE_COLOR c) {
    selFore_ = c;
    applyColors();
}
void Grid::setBackColor(OLE_COLOR c) {
    back_ = c;
    applyColors();
}
void Grid::setForeColor(OLE_COLOR c) {
    fore_ = c;
    applyColors();
}

// The current cell keeps its selection colours when the grid does not have the focus: the
// table's editor takes the focus and copies these colours.
void Grid::applyColors() {
    QPalette p = impl_->view->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, detail::qcolor(back_));
        p.setColor(group, QPalette::Text, detail::qcolor(fore_));
        p.setColor(group, QPalette::Highlight, detail::qcolor(selBack_));
        p.setColor(group, QPalette::HighlightedText, detail::qcolor(selFore_));
    }
    impl_->view->setPalette(p);
}

void Grid::setFont(const FontRef& f) {
    if (!f) raiseError(err::InvalidPropertyValue);
    font_ = f->clone();
    impl_->view->setFont(detail::qfont(*font_));
}

// One repaint of the view paints its frame and, within it, the headers, the viewport's cells
// and the scroll bars.
void Grid::Refresh() {
    GridView& v = *impl_->view;
    v.settle();
    v.repaint();
}

// ---- Late binding -----------------------------------------------------------------------------

namespace {
Member indexedText() {
    return Member{"TextRC", "", "",
                  [](Object& o, Args& a) -> Variant {
                      return Variant(static_cast<Grid&>(o).TextRC(argRef(a, 0).toLong(), argRef(a, 1).toLong()));
                  },
                  [](Object& o, Args& a, const Variant& v) {
                      static_cast<Grid&>(o).setTextRC(argRef(a, 0).toLong(), argRef(a, 1).toLong(), v.toString());
                  },
                  {}};
}
Member indexedColour(const char* name, OLE_COLOR (Grid::*get)(int32_t, int32_t) const,
                     void (Grid::*set)(int32_t, int32_t, OLE_COLOR)) {
    return Member{name, "", "",
                  [get](Object& o, Args& a) -> Variant {
                      return Variant((static_cast<Grid&>(o).*get)(argRef(a, 0).toLong(), argRef(a, 1).toLong()));
                  },
                  [set](Object& o, Args& a, const Variant& v) {
                      (static_cast<Grid&>(o).*set)(argRef(a, 0).toLong(), argRef(a, 1).toLong(), v.toColor());
                  },
                  {}};
}
}  // namespace

const ClassInfo& Grid::classInfo() const {
    static ClassInfo info = [] {
        ClassBuilder<Grid> b("Grid", &Control::extenderClassInfo());
        b.prop("Rows", &Grid::Rows, &Grid::setRows);
        b.prop("Cols", &Grid::Cols, &Grid::setCols);
        b.prop("Row", &Grid::Row, &Grid::setRow);
        b.prop("Col", &Grid::Col, &Grid::setCol);
        b.prop("TopRow", &Grid::TopRow, &Grid::setTopRow);
        b.prop("Text", &Grid::Text, &Grid::setText);
        b.get("CellLeft", &Grid::CellLeft);
        b.get("CellTop", &Grid::CellTop);
        b.get("CellWidth", &Grid::CellWidth);
        b.get("CellHeight", &Grid::CellHeight);
        b.get("RowHeight", &Grid::RowHeight);
        b.raw(indexedText());
        b.raw(Member{"ColWidth", "", "",
                     [](Object& o, Args& a) -> Variant { return Variant(static_cast<Grid&>(o).ColWidth(argRef(a, 0).toLong())); },
                     [](Object& o, Args& a, const Variant& v) { static_cast<Grid&>(o).setColWidth(argRef(a, 0).toLong(), v.toSingle()); },
                     {}});
        b.raw(indexedColour("CellBackColorRC", &Grid::CellBackColorRC, &Grid::setCellBackColorRC));
        b.raw(indexedColour("CellForeColorRC", &Grid::CellForeColorRC, &Grid::setCellForeColorRC));
        b.prop("SelBackColor", &Grid::SelBackColor, &Grid::setSelBackColor);
        b.prop("SelForeColor", &Grid::SelForeColor, &Grid::setSelForeColor);
        b.prop("BackColor", &Grid::BackColor, &Grid::setBackColor);
        b.prop("ForeColor", &Grid::ForeColor, &Grid::setForeColor);
        b.prop("Font", &Grid::Font, &Grid::setFont);
        b.method0("Refresh", &Grid::Refresh);
        b.method0("SetFocus", &Grid::SetFocus);
        return b.take();
    }();
    return info;
}

}  // namespace host
