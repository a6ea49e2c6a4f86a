// Sending and dispatching: a send to a window of the calling thread is a
// direct call; to another thread's window it is queued and the sender waits
// until that thread has dispatched it.
#include <cerrno>

#include "toolkit/window/message_queue.h"
#include "toolkit/window/ready_ahead_internal.h"
#include "toolkit/window/reader_slots.h"
#include "toolkit/window/window_internal.h"
#include "toolkit/window/window_registry.h"

static_assert(sizeof(WPARAM) == 8 && sizeof(LPARAM) == 8, "a rectangle travels in the two words");

namespace {

bool IsInputMessage(UINT message) {
    return (message >= MSG_LBUTTONDOWN && message <= 19) || message == MSG_KEYDOWN ||
           message == MSG_KEYCHAR;
}

// The rectangle of an erase or frame paint handed over by another thread;
// false when it covers the whole.
bool UnpackPaintRect(const MessageRecord* msg, Rect* rc) {
    if (msg->message == kOwnerEraseAll || msg->message == kOwnerNcPaintAll) return false;
    const auto first = static_cast<uint64_t>(msg->wParam), second = static_cast<uint64_t>(msg->lParam);
    *rc = Rect{static_cast<int32_t>(first & 0xFFFFFFFFu), static_cast<int32_t>(first >> 32),
               static_cast<int32_t>(second & 0xFFFFFFFFu), static_cast<int32_t>(second >> 32)};
    return true;
}

// Hands the result to a waiting sender; its record is gone once it wakes.
void Answer(SyncMessageRecord* sync, LRESULT result) {
    if (sync) AnswerSyncRecord(sync, result);
}

// Dispatches, one by one, the sends that the thread owning `from` made to
// the calling thread's queue.
void ServeSendsFrom(MessageQueue* own, MessageQueue* from) {
    for (;;) {
        SyncMessageRecord* found = nullptr;
        {
            QueueAccess access(own);
            if (!access.alive()) return;
            SyncMessageRecord* prev = nullptr;
            for (SyncMessageRecord* s = own->syncHead; s; prev = s, s = s->next) {
                if (s->from != from) continue;
                found = s;
                if (prev)
                    prev->next = s->next;
                else
                    own->syncHead = s->next;
                if (own->syncTail == s) own->syncTail = prev;
                break;
            }
            if (!own->syncHead) own->state &= ~QS_SYNCMSG;
        }
        if (!found) return;
        MessageRecord msg = found->msg;
        msg.sync = found;
        mg_DispatchMessage(&msg);
    }
}

// Waits for the answer to a send to `target`. Meanwhile a send that the
// target's thread makes to this thread (own, when it has a queue) is taken
// here, or both would wait for each other (the desktop asking the soft
// keyboard while the keyboard asks the desktop to move it). spin: the
// target's owner was awake as the send went in, so the answer is looked
// for a moment before the sender sleeps.
void WaitForAnswer(MessageQueue* own, MessageQueue* target, SyncMessageRecord* sync, bool spin) {
    SyncMessageRecord* outerWaiting = nullptr;
    MessageQueue* outerOn = nullptr;
    bool registered = false;
    if (own) {
        QueueAccess access(own);
        if (access.alive()) {
            outerWaiting = own->waiting;
            outerOn = own->waitingOn;
            own->waiting = sync;
            own->waitingOn = target;
            registered = true;
        }
    }
    auto take = [sync] {
        while (sem_wait(&sync->done) != 0 && errno == EINTR) {
        }
    };
    int32_t taken = 0;
    for (;;) {
        if (registered) ServeSendsFrom(own, target);
        if (sync->answered.load(std::memory_order_acquire)) break;
        if (spin) {
            spin = false;
            if (SpinBriefly([sync] { return sync->answered.load(std::memory_order_acquire); })) continue;
        }
        take();
        taken++;
    }
    int32_t posts = 1;  // the answer's
    if (registered) {
        QueueAccess access(own);
        if (access.alive()) {
            own->waiting = outerWaiting;
            own->waitingOn = outerOn;
        }
        // No send wakes this record from here on (nor after the queue went).
        posts += sync->servePosts;
    }
    // The answer may be seen before its post is made: every post is taken
    // before the record and its semaphore go.
    for (; taken < posts; taken++) take();
}

LRESULT SyncSendMessage(MessageQueue* queue, HWND hwnd, const char* caption, UINT message, WPARAM wParam,
                        LPARAM lParam) {
    GuiThreadRecord* self = GetCallingThreadRecord();
    MessageQueue* own = self && self->queue != queue ? self->queue : nullptr;
    SyncMessageRecord sync{};
    sync.msg = MessageRecord{hwnd, caption, message, wParam, lParam, 0, nullptr};
    sync.result = -2;
    sync.next = nullptr;
    sync.from = own;
    sem_init(&sync.done, 0, 0);
    bool ownerAwake = false;
    {
        QueueAccess access(queue);
        if (!access.alive()) {
            sem_destroy(&sync.done);
            return -1;  // the thread that owned the window has taken its queue down
        }
        if (queue->syncTail) {
            queue->syncTail->next = &sync;
        } else {
            queue->syncHead = &sync;
        }
        queue->syncTail = &sync;
        queue->state |= QS_SYNCMSG;
        ownerAwake = __atomic_load_n(&queue->busy, __ATOMIC_SEQ_CST) == kQueueBusy;
        // The owner may be waiting on a send of its own to this thread.
        if (own && queue->waiting && queue->waitingOn == own) {
            queue->waiting->servePosts++;
            sem_post(&queue->waiting->done);
        }
        access.Unlock();
        WakeQueueOwner(queue, hwnd);
    }
    WaitForAnswer(own, queue, &sync, ownerAwake);
    sem_destroy(&sync.done);
    // What the other thread erased or framed for this thread's windows while
    // serving the send is drawn before the sender goes on, as if that thread
    // had drawn it itself: the sender's next picture builds on it. Only that:
    // what is handed over while these are drawn is the message loop's to
    // take, or a sender drawing slower than another thread hands it paints
    // (the desktop asked for repaints every millisecond, under the thread
    // sanitizer) would never get back from its send.
    if (own) {
        MessageRecord handed;
        for (int due = HandedOverPaintCount(own); due > 0 && TakeHandedOverPaint(own, &handed); due--)
            mg_DispatchMessage(&handed);
    }
    return sync.result;
}

}  // namespace

LRESULT mg_SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The window's check and what is read of its record under one read of
    // the registries: a window that ends meanwhile is not touched.
    WNDPROC proc = nullptr;
    MessageQueue* queue = nullptr;
    const char* caption = nullptr;
    bool direct = false;
    {
        GuiRegistryRead registries;
        if (!IsValidHandleHeld(hwnd)) return -1;
        direct = IsWindowOfCallingThread(hwnd);
        if (direct) {
            proc = WinRecord(hwnd)->proc;
        } else {
            queue = GetWindowQueue(hwnd);
            caption = WinRecord(hwnd)->caption;
        }
    }
    if (direct) return proc ? proc(hwnd, message, wParam, lParam) : -1;
    if (!queue) return -1;
    return SyncSendMessage(queue, hwnd, caption, message, wParam, lParam);
}

LRESULT mg_DispatchMessage(const MessageRecord* msg) {
    if (!msg) return -1;
    HWND hwnd = msg->hwnd;
    if (hwnd == HWND_INVALID) {
        Answer(msg->sync, -2);
        return -1;
    }
    // A null or dead window cannot answer; its sender must not wait for ever.
    if (!IsLiveOrDyingHandle(hwnd)) {
        Answer(msg->sync, -1);
        return -1;
    }
    WindowRecord* w = WinRecord(hwnd);
    if (hwnd != __mg_hwnd_desktop && (w->style & STYLE_DISABLED) && IsInputMessage(msg->message)) {
        Answer(msg->sync, -2);
        return -1;
    }
    if (!w->proc) {
        Answer(msg->sync, -1);
        return -1;
    }
    if (msg->message >= kOwnerEraseRect && msg->message <= kOwnerNcPaintAll) {
        // Asked by another thread; a window that is going paints nothing.
        if (!IsValidHandle(hwnd)) return -1;
        Rect rc;
        const bool whole = !UnpackPaintRect(msg, &rc);
        const UINT message = msg->message <= kOwnerEraseAll ? MSG_ERASEBKGND : MSG_NCPAINT;
        return w->proc(hwnd, message, 0, whole ? 0 : reinterpret_cast<LPARAM>(&rc));
    }
    // The idle driver's timer is its own, whichever window it paces.
    if (msg->message == MSG_TIMER && ReadyAheadTimer(hwnd, static_cast<int>(msg->wParam))) {
        Answer(msg->sync, 0);
        return 0;
    }
    LRESULT result = w->proc(hwnd, msg->message, msg->wParam, msg->lParam);
    Answer(msg->sync, result);
    return result;
}

LRESULT CallProcOnOwner(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = nullptr;
    bool direct = false;
    {
        GuiRegistryRead registries;
        if (!IsValidHandleHeld(hwnd)) return -1;
        direct = IsWindowOfCallingThread(hwnd);
        if (direct) proc = WinRecord(hwnd)->proc;
    }
    if (direct) return proc ? proc(hwnd, message, wParam, lParam) : 0;
    return mg_SendMessage(hwnd, message, wParam, lParam);
}

void PaintProcOnOwner(HWND hwnd, UINT message, const Rect* rc) {
    WNDPROC proc = nullptr;
    {
        GuiRegistryRead registries;
        if (!IsValidHandleHeld(hwnd) || !WindowOnScreenHeld(hwnd)) return;
        if (IsWindowOfCallingThread(hwnd)) {
            proc = WinRecord(hwnd)->proc;
            if (!proc) return;
        }
    }
    if (proc) {
        proc(hwnd, message, 0, reinterpret_cast<LPARAM>(rc));
        return;
    }
    const bool erase = message == MSG_ERASEBKGND;
    if (!rc) {
        mg_SendNotifyMessage(hwnd, erase ? kOwnerEraseAll : kOwnerNcPaintAll, 0, 0);
        return;
    }
    // The rectangle travels in the two words, a pair of coordinates each.
    auto pack = [](int32_t a, int32_t b) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(b)) << 32) | static_cast<uint32_t>(a);
    };
    mg_SendNotifyMessage(hwnd, erase ? kOwnerEraseRect : kOwnerNcPaintRect, static_cast<WPARAM>(pack(rc->left, rc->top)),
                         static_cast<LPARAM>(pack(rc->right, rc->bottom)));
}

int BroadcastMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    MessageRecord msg{0, nullptr, message, wParam, lParam, 0, nullptr};
    return static_cast<int>(
        mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_BROADCAST, 0, reinterpret_cast<LPARAM>(&msg)));
}
