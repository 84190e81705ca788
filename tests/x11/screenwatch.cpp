/*
 * Samples a screen area from its own X connection on a background thread, and once checks that the
 * area is redrawn after it has been covered by a window of its own. The GUI thread calls watch()
 * with the area; run() reads area() every 100 ms and appends timed pictures under m_mutex. A
 * second after the first sample it calls cover(), which keeps sampling while the cover is up.
 * stop() has to join the thread before the connection closes, and the destructor keeps that order.
 */
#include "screenwatch.h"
#include "ownserver.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace {
constexpr auto sampleEvery = std::chrono::milliseconds(100);
constexpr qint64 coverAfterMs = 1000;
constexpr auto coveredFor = std::chrono::milliseconds(300);
}

ScreenWatch::ScreenWatch()
    : m_connection(OwnServer::connect())
    , m_started(std::chrono::steady_clock::now())
{
    if (!m_connection)
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_root = screen->root;
    m_visual = screen->root_visual;
    // Started last, after m_root and m_visual are set, so run() sees both.
    m_thread = std::thread([this] { run(); });
}

ScreenWatch::~ScreenWatch()
{
    stop();
    if (m_connection)
        xcb_disconnect(m_connection);
}

qint64 ScreenWatch::now() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_started).count();
}

QImage ScreenWatch::grab(const QRect& area) const
{
    if (!m_connection || area.isEmpty())
        return {};
    // A plane mask of all ones asks for every bit plane; Z_PIXMAP packs each row's pixels
    // together.
    const auto cookie = xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, int16_t(area.x()), int16_t(area.y()),
                                      uint16_t(area.width()), uint16_t(area.height()), ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(m_connection, cookie, nullptr);
    if (!reply)
        return {};
    QImage picture;
    // A 24-bit screen keeps a pixel in 32 bits, rows unpadded beyond that.
    const int bytes = xcb_get_image_data_length(reply);
    // Any other depth or length leaves the picture null; for example, a 100x50 area must come back
    // as exactly 20000 bytes. copy() detaches the image from the reply's buffer, which is freed
    // next.
    if (reply->depth == 24 && bytes == area.width() * area.height() * 4)
        picture = QImage(xcb_get_image_data(reply), area.width(), area.height(), area.width() * 4, QImage::Format_RGB32).copy();
    std::free(reply);
    return picture;
}

void ScreenWatch::watch(const QRect& area)
{
    const std::lock_guard lock(m_mutex);
    // Only the first area counts; later calls are ignored, so sampling stays on one place.
    if (m_area.isEmpty())
        m_area = area;
}

void ScreenWatch::stop()
{
    // run() tests m_stop once per round, so the join waits out at most one sample and sleep, or
    // one whole cover pass.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

QRect ScreenWatch::area() const
{
    const std::lock_guard lock(m_mutex);
    return m_area;
}

QList<ScreenWatch::Sample> ScreenWatch::samples() const
{
    const std::lock_guard lock(m_mutex);
    return m_samples;
}

void ScreenWatch::sample(const QRect& area)
{
    QImage picture = grab(area);
    // The time is taken after the grab returns, and the sample is appended under the lock that
    // samples() also takes.
    const qint64 at = now();
    const std::lock_guard lock(m_mutex);
    m_samples.append({at, std::move(picture)});
}

void ScreenWatch::run()
{
    qint64 firstSample = -1;
    while (!m_stop) {
        const QRect watched = area();
        if (!watched.isEmpty()) {
            sample(watched);
            if (firstSample < 0)
                firstSample = now();
            // m_coveredAt stays -1 until cover() sets it, so the cover goes up only once.
            if (m_coveredAt < 0 && now() - firstSample >= coverAfterMs)
                cover(watched);
        }
        std::this_thread::sleep_for(sampleEvery);
    }
}

void ScreenWatch::cover(const QRect& area)
{
    // Not managed and filled by the server itself: it needs no client to paint it.
    const xcb_window_t window = xcb_generate_id(m_connection);
    // Values follow the mask's bit order: the background pixel first (alpha masked off), then
    // override-redirect, which keeps the window manager from framing or moving the cover.
    const uint32_t values[] = {coverColour & 0xffffff, 1};
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, int16_t(area.x()), int16_t(area.y()),
                      uint16_t(area.width()), uint16_t(area.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, m_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(m_connection, window);
    xcb_flush(m_connection);
    m_coveredAt = now();
    // Three samples are taken at about 100, 200 and 300 ms while covered; then the window is
    // destroyed and m_uncoveredAt is set.
    for (auto covered = std::chrono::milliseconds(0); covered < coveredFor; covered += sampleEvery) {
        std::this_thread::sleep_for(sampleEvery);
        sample(area);
    }
    xcb_destroy_window(m_connection, window);
    xcb_flush(m_connection);
    m_uncoveredAt = now();
}
