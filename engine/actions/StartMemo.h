#pragma once
// How a reversed "to" action knows where to go back to.
//
// Reversing "move to P" cannot be "move to P" again; it means "go back to
// where the move started". That place is only known once the original has
// started, so the original records its start state in a small shared record
// and its reverse reads that record when the reverse itself starts:
//
//   auto* there = MoveTo::create(1, {100, 0});
//   node->runAction(Sequence::create(there, there->reverse()));   // and back
//
// Rules:
// - The reverse returns to the state recorded by the most recent start of
//   the very action it was made from (so inside a Repeat or RepeatForever it
//   follows each loop).
// - If that original has never started, the reverse keeps the node where it
//   is when the reverse starts (it still takes its duration).
// - clone() of an original records separately; clone() of a reverse returns
//   to the same original as the reverse it was cloned from.
// - Reversing a reverse gives an action that returns to where the reverse
//   started, i.e. the same "go back" rule applied again.
#include <memory>

namespace engine {

template <typename V>
class StartMemo {
public:
    void record(const V& value)
    {
        m_own->valid = true;
        m_own->value = value;
    }

    StartMemo forReverse() const
    {
        StartMemo r;
        r.m_returnTo = m_own;
        return r;
    }

    StartMemo forClone() const
    {
        StartMemo c;
        c.m_returnTo = m_returnTo;
        return c;
    }

    bool isReverse() const { return m_returnTo != nullptr; }

    // Where a reverse goes: the original's recorded start, else `fallback`.
    V returnPoint(const V& fallback) const
    {
        return m_returnTo && m_returnTo->valid ? m_returnTo->value : fallback;
    }

private:
    struct Record {
        bool valid = false;
        V value{};
    };
    std::shared_ptr<Record> m_own = std::make_shared<Record>();
    std::shared_ptr<Record> m_returnTo;
};

} // namespace engine
