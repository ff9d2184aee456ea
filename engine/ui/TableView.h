#pragma once
// A vertical list of uniform cells over a scroll view, filled from the top.
//
// - The data source (not owned) answers the number of cells, the one cell size
//   and the cell for an index. Cells are made on demand, only for the rows that
//   are at least partly inside the view; a row that leaves the view gives its
//   cell back to the reuse queue (removed from the container with cleanup, so
//   its actions and timers stop), and tableCellAtIndex gets it again through
//   dequeueCell(). So each cell object is built once and reused.
// - Row 0 is at the top of the content. When the rows are fewer than the view
//   is high, they still start at the top (the content is at least the view's
//   height). Cell i sits at (0, contentHeight - (i + 1) * cellHeight) in the
//   container, anchor (0,0).
// - reloadData() asks the data source again and rebuilds the visible rows; the
//   first load shows the top, later loads keep the distance scrolled from the
//   top (within the new limits).
// - A tap (see ScrollView: a touch that does not move beyond the threshold) on
//   a row calls the delegate's tableCellTouched with that row's cell; a drag
//   never does. The delegate may reload the table from inside the call.
// - The data source must hand out a different cell for every visible row; a
//   cell already in use for another row is refused (assertion logged).
#include <cstddef>
#include <map>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/ui/ScrollView.h"

namespace engine {

class TableView;

class TableViewCell : public Node {
public:
    static constexpr std::size_t kInvalidIndex = static_cast<std::size_t>(-1);
    ENGINE_CREATE_FUNC(TableViewCell)

    std::size_t getIdx() const { return m_idx; }
    void setIdx(std::size_t idx) { m_idx = idx; }
    // Called when the cell goes back to the reuse queue.
    virtual void reset() { m_idx = kInvalidIndex; }

private:
    std::size_t m_idx = kInvalidIndex;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size cellSizeForTable(TableView* table) = 0;
    virtual TableViewCell* tableCellAtIndex(TableView* table, std::size_t idx) = 0;
    virtual std::size_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
};

class TableView : public ScrollView {
public:
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    using ScrollView::init;
    bool init(TableViewDataSource* dataSource, const Size& viewSize);

    void setDataSource(TableViewDataSource* dataSource) { m_dataSource = dataSource; }
    TableViewDataSource* getDataSource() const { return m_dataSource; }
    void setDelegate(TableViewDelegate* delegate) { m_delegate = delegate; }
    TableViewDelegate* getDelegate() const { return m_delegate; }

    void reloadData();
    // A cell from the reuse queue, or nullptr when it is empty.
    TableViewCell* dequeueCell();
    // The cell shown for the row, or nullptr when the row is not on show.
    TableViewCell* cellAtIndex(std::size_t idx) const;
    std::size_t getCellCount() const { return m_cellCount; }
    std::size_t getVisibleCellCount() const { return m_used.size(); }
    std::size_t getQueuedCellCount() const { return m_freed.size(); }

protected:
    void scrolled() override;
    void tapped(const Vec2& world) override;

private:
    void updateCells();
    void enqueue(std::size_t idx);

    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_delegate = nullptr;
    std::size_t m_cellCount = 0;
    Size m_cellSize;
    bool m_loaded = false;
    bool m_updating = false;
    std::map<std::size_t, RefPtr<TableViewCell>> m_used;   // row -> cell on show
    RefVector<TableViewCell> m_freed;
};

} // namespace engine
