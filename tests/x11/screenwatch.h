#pragma once
#include <QImage>
#include <QList>
#include <QRect>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

// Another X client watching the screen from a thread of its own, as a user
// looks at it: what the server holds, whatever the program believes. Once it
// knows where the watched window stands it samples that area every 100 ms;
// after a second it covers the window with a window of its own for 300 ms and
// uncovers it.
class ScreenWatch {
public:
    struct Sample {
        qint64 ms = 0; // since the watch started
        QImage picture;
    };

    ScreenWatch();
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    bool isConnected() const { return m_connection != nullptr; }
    qint64 now() const;
    // What the server shows in the area now.
    QImage grab(const QRect& area) const;
    // Where the watched window stands; sampling starts once it is known.
    void watch(const QRect& area);
    void stop();

    QRect area() const;
    QList<Sample> samples() const;
    // When the cover went up and came down again; -1 until it did.
    qint64 coveredAt() const { return m_coveredAt; }
    qint64 uncoveredAt() const { return m_uncoveredAt; }

    // The colour of the cover.
    static constexpr QRgb coverColour = 0xff00ff00;

private:
    void run();
    void sample(const QRect& area);
    void cover(const QRect& area);

    struct xcb_connection_t* m_connection = nullptr;
    unsigned m_root = 0;
    unsigned m_visual = 0;
    std::chrono::steady_clock::time_point m_started;
    mutable std::mutex m_mutex;
    QRect m_area;
    QList<Sample> m_samples;
    std::atomic<bool> m_stop = false;
    std::atomic<qint64> m_coveredAt = -1;
    std::atomic<qint64> m_uncoveredAt = -1;
    std::thread m_thread;
};
