#pragma once
// Records handed out from blocks of N, so that a run that makes thousands of
// them allocates a few blocks once and reuses them on the next run. Single
// records are never freed; reset() makes every block reusable at once.

#include <cstddef>
#include <new>

namespace zt {

template <typename T, int N>
class BlockPool {
public:
    BlockPool() = default;
    BlockPool(const BlockPool &) = delete;
    BlockPool &operator=(const BlockPool &) = delete;
    ~BlockPool()
    {
        freeChain(m_used);
        freeChain(m_spare);
    }

    // The next free record, used up at once.
    T *allocate()
    {
        T *t = reserve();
        commit();
        return t;
    }

    // The next free record without using it up; commit() takes it.
    T *reserve()
    {
        if (m_free == 0)
            takeBlock();
        return m_next;
    }
    void commit()
    {
        ++m_next;
        --m_free;
    }

    // Every block but the newest goes to the spare chain; handing out starts again
    // at the newest block's first record. The records keep their contents.
    void reset()
    {
        if (!m_used)
            return;
        Block *rest = m_used->link;
        m_used->link = nullptr;
        while (rest) {
            Block *b = rest;
            rest = rest->link;
            b->link = m_spare;
            m_spare = b;
        }
        m_next = m_used->items;
        m_free = N;
    }

private:
    struct Block {
        Block *link;
        T items[N];
    };

    void takeBlock()
    {
        Block *b = m_spare;
        if (b)
            m_spare = b->link;
        else
            b = new Block;
        b->link = m_used;
        m_used = b;
        m_next = b->items;
        m_free = N;
    }
    static void freeChain(Block *b)
    {
        while (b) {
            Block *n = b->link;
            delete b;
            b = n;
        }
    }

    Block *m_used = nullptr;
    Block *m_spare = nullptr;
    T *m_next = nullptr;
    int m_free = 0;
};

} // namespace zt
