/*
 * Nested runs form a stack; m_ended grows only when the last one is taken off.
 */
#include "commands/run_stack.h"

bool RunStack::Begin(RunPage page)
{
    m_pages.push_back({page});
    return m_pages.size() == 1;
}

bool RunStack::End()
{
    if (m_pages.empty())
        return false;
    m_pages.pop_back();
    if (!m_pages.empty())
        return false;
    ++m_ended;
    return true;
}
