/*
 * Keeps a map of shown rows to cells in step with the scroll offset. reloadData() empties the map
 * into the reuse queue, sizes the container and restores the offset. From then on each offset
 * change arrives through scrolled() and leads to updateCells(), which queues the rows that left
 * the view before it asks the data source for missing ones, so a cell freed in a pass can serve a
 * new row in that same pass. No row is built until reloadData() has run once.
 */
#include "engine/ui/TableView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize)
{
    return createAutoreleased<TableView>(dataSource, viewSize);
}

bool TableView::init(TableViewDataSource* dataSource, const Size& viewSize)
{
    if (!ScrollView::init(viewSize, nullptr)) return false;
    m_dataSource = dataSource;
    return true;
}

void TableView::reloadData()
{
    // The offset that puts the content's top at the view's top. The distance from it still means
    // the same after the row count changes: with view 100, content 300 and offset -150 the
    // distance is 50, and if the content grows to 500 the new offset is -400 + 50 = -350.
    const float oldTop = getViewSize().height - getContainerSize().height;
    const float scrolledFromTop = m_loaded ? getContentOffset().y - oldTop : 0.f;
    for (auto& entry : m_used) {
        TableViewCell* cell = entry.second.get();
        cell->reset();
        m_freed.pushBack(cell);
        if (cell->getParent() != nullptr) cell->removeFromParentAndCleanup(true);
    }
    m_used.clear();
    m_cellCount = m_dataSource != nullptr ? m_dataSource->numberOfCellsInTableView(this) : 0;
    m_cellSize = m_dataSource != nullptr ? m_dataSource->cellSizeForTable(this) : Size{};
    // updateCells() divides by the height; a count of 0 keeps it from getting there.
    if (m_cellSize.height <= 0.f) m_cellCount = 0;
    const Size view = getViewSize();
    const float rows = m_cellSize.height * static_cast<float>(m_cellCount);
    m_loaded = true;
    // setContentSize/setContentOffset call scrolled(); build the rows once at the end.
    m_updating = true;
    setContentSize({std::max(view.width, m_cellSize.width), std::max(view.height, rows)});
    const float top = view.height - getContainerSize().height;
    setContentOffset({getContentOffset().x, top + scrolledFromTop});
    m_updating = false;
    updateCells();
}

TableViewCell* TableView::dequeueCell()
{
    if (m_freed.size() == 0) return nullptr;
    TableViewCell* cell = m_freed.at(0);
    // The queue may hold the last reference, so take one before erase() drops the queue's.
    cell->retain();
    m_freed.erase(0);
    cell->autorelease();   // the caller gets it as from create()
    return cell;
}

TableViewCell* TableView::cellAtIndex(std::size_t idx) const
{
    auto it = m_used.find(idx);
    return it != m_used.end() ? it->second.get() : nullptr;
}

void TableView::enqueue(std::size_t idx)
{
    auto it = m_used.find(idx);
    if (it == m_used.end()) return;
    // Keeps the cell alive between leaving the map and entering the queue.
    RefPtr<TableViewCell> cell = it->second;
    m_used.erase(it);
    cell->reset();
    m_freed.pushBack(cell.get());
    if (cell->getParent() != nullptr) cell->removeFromParentAndCleanup(true);
}

void TableView::scrolled()
{
    ScrollView::scrolled();
    if (!m_updating) updateCells();
}

void TableView::updateCells()
{
    if (!m_loaded || m_dataSource == nullptr || getContainer() == nullptr) return;
    const float cellH = m_cellSize.height;
    const float contentH = getContainerSize().height;
    const float viewH = getViewSize().height;
    const float offsetY = getContentOffset().y;
    // Rows overlapping [0, viewH] of the view: row i spans
    // [contentH - (i + 1) * cellH, contentH - i * cellH] + offsetY.
    std::size_t first = 1;
    // First 1 with last 0 is the empty range: any index is below 1 or above 0, so the loop below
    // queues every shown row.
    std::size_t last = 0;
    if (m_cellCount > 0) {
        // With content 500, view 100, cells 50 and offset -375, first is floor(25 / 50) = 0 and
        // last is ceil(125 / 50) - 1 = 2. The ceil minus one leaves out a row that only touches
        // the view's bottom edge.
        const float firstRow = std::floor((contentH + offsetY - viewH) / cellH);
        const float lastRow = std::ceil((contentH + offsetY) / cellH) - 1.f;
        const float maxRow = static_cast<float>(m_cellCount - 1);
        // Compared as floats because a bounce past the limits can make these values negative,
        // which must not be cast to size_t.
        if (lastRow >= 0.f && firstRow <= maxRow) {
            first = static_cast<std::size_t>(std::max(0.f, firstRow));
            last = static_cast<std::size_t>(std::min(maxRow, lastRow));
        }
    }
    // Collected first, because enqueue() erases from the map being walked.
    std::vector<std::size_t> gone;
    for (const auto& entry : m_used) {
        if (entry.first < first || entry.first > last) gone.push_back(entry.first);
    }
    for (std::size_t idx : gone) enqueue(idx);
    for (std::size_t idx = first; idx <= last && first <= last; ++idx) {
        if (m_used.count(idx) != 0) continue;
        TableViewCell* cell = m_dataSource->tableCellAtIndex(this, idx);
        // The row stays empty and is asked for again at the next update.
        if (cell == nullptr) continue;
        bool inUse = false;
        for (const auto& entry : m_used) inUse = inUse || entry.second.get() == cell;
        if (inUse || (cell->getParent() != nullptr && cell->getParent() != getContainer())) {
            ENGINE_ASSERT(false, "table view: the data source returned a cell that is already in use");
            continue;
        }
        m_freed.eraseObject(cell);
        cell->setIdx(idx);
        cell->setAnchorPoint({0.f, 0.f});
        cell->setPosition(0.f, contentH - static_cast<float>(idx + 1) * cellH);
        m_used[idx] = cell;
        if (cell->getParent() == nullptr) getContainer()->addChild(cell);
    }
}

void TableView::tapped(const Vec2& world)
{
    if (m_delegate == nullptr || getContainer() == nullptr || m_cellSize.height <= 0.f) return;
    const Vec2 p = getContainer()->convertToNodeSpace(world);
    // Rows count from the top but y grows upward: with content 500, cells 50 and p.y 430 this is
    // 70, which is row 1.
    const float fromTop = getContainerSize().height - p.y;
    if (fromTop < 0.f || p.x < 0.f || p.x > m_cellSize.width) return;
    const auto idx = static_cast<std::size_t>(fromTop / m_cellSize.height);
    // Content padded to the view's height has blank space below the last row.
    if (idx >= m_cellCount) return;
    // Holds the cell through the call, since a reload inside it empties the map.
    RefPtr<TableViewCell> cell(cellAtIndex(idx));
    if (cell) m_delegate->tableCellTouched(this, cell.get());
}

} // namespace engine
