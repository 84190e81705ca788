/*
 * Builds Qt's own file dialogs for opening a file, saving one and choosing a folder, with sizes
 * and dates written in the program's locale and columns widened to fit. Every request goes through
 * answer(), which records caption, dir and filters. In scripted mode it returns queued paths
 * instead of showing a dialog; when the queue is empty, it calls the unqueued action and returns
 * an empty string. The accessors read the record back in call order. clear() empties the queue and
 * the record but keeps the scripted flag and the unqueued action.
 */
#include "filedialogs.h"
#include "ownloop.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QPointer>
#include <QQueue>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace {
// Column numbers of QFileSystemModel: 0 is the name, then size, type and date modified.
constexpr int sizeColumn = 1;
constexpr int typeColumn = 2;
constexpr int dateColumn = 3;

// Qt's file model writes sizes and dates in the system's locale; the dialogs
// show them in the program's, as every other figure and date.
class LocalFigures : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Only the display text of the date column, and of the size column for files, is replaced;
    // directories' sizes and every other role pass through unchanged.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files || role != Qt::DisplayRole)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        if (index.column() == dateColumn)
            return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        if (index.column() == sizeColumn && !files->isDir(file))
            return QLocale().formattedDataSize(files->size(file));
        return QIdentityProxyModel::data(index, role);
    }
};

// The size, type and date columns fit what they show, so no date is cut.
void fitColumns(QFileDialog* dialog)
{
    // Depends on the view named "treeView" inside Qt's non-native dialog; without it nothing is
    // resized.
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    // The width of one fixed sample date in the short format, so the date column is wide enough
    // even if the folder's own dates are narrower.
    const QString widestDate = QLocale().toString(QDateTime(QDate(2088, 12, 28), QTime(23, 58)), QLocale::ShortFormat);
    const int dateWidth = view->fontMetrics().horizontalAdvance(widestDate)
                          + 2 * view->style()->pixelMetric(QStyle::PM_HeaderMargin);
    for (int column : {sizeColumn, typeColumn, dateColumn})
        view->resizeColumnToContents(column);
    // Keeps whichever is larger, the width of the contents or the sample's width.
    view->header()->resizeSection(dateColumn, std::max(view->header()->sectionSize(dateColumn), dateWidth));
}
struct Shown {
    QString caption;
    QString dir;
    QString filter;
    QString selectedFilter;
};

struct State {
    bool scripted = false;
    QQueue<QString> answers;
    QList<Shown> shown;
    std::function<void(const QString&)> unqueued;
};

// One state per process, shared by all three kinds of dialog.
State& state()
{
    static State s;
    return s;
}

// The member pointer picks one field from each record, e.g. &Shown::filter gives every filter in
// call order.
QStringList shownField(QString Shown::*field)
{
    QStringList values;
    for (const Shown& shown : state().shown)
        values << shown.*field;
    return values;
}

template <typename Ask>
QString answer(const Shown& shown, Ask ask)
{
    State& s = state();
    // The request is recorded before the mode is checked, so scripted calls are recorded too.
    s.shown << shown;
    if (!s.scripted)
        return ask();
    if (!s.answers.isEmpty())
        return s.answers.dequeue();
    // The action gets the caption of the dialog that found no queued answer.
    if (s.unqueued)
        s.unqueued(shown.caption);
    return {};
}
}

std::unique_ptr<QFileDialog> FileDialogs::dialog(QWidget* parent, const QString& caption, const QString& dir,
                                                 const QString& filter)
{
    auto dialog = std::make_unique<QFileDialog>(parent, caption, dir, filter);
    // Qt's own dialog speaks the program's language; a desktop's may not.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The proxy is parented to the dialog and is deleted with it.
    dialog->setProxyModel(new LocalFigures(dialog.get()));
    // Refitted each time a directory finishes loading, since the column contents change with the
    // folder.
    if (auto* files = dialog->findChild<QFileSystemModel*>())
        QObject::connect(files, &QFileSystemModel::directoryLoaded, dialog.get(), [d = dialog.get()] { fitColumns(d); });
    return dialog;
}

namespace {
// Held by a QPointer from here: a parent deleted during the loop takes the
// dialog along, and nothing is chosen.
QString chosen(std::unique_ptr<QFileDialog> made)
{
    // Ownership passes to the dialog's parent or to this function; the QPointer becomes null if
    // the parent deletes the dialog during the loop.
    const QPointer<QFileDialog> dialog = made.release();
    const bool accepted = OwnLoop::exec(dialog) == QDialog::Accepted;
    if (!dialog)
        return {};
    const QStringList files = dialog->selectedFiles();
    delete dialog.data();
    // Only the first selected file is returned, and only when the dialog was accepted.
    return accepted && !files.isEmpty() ? files.first() : QString();
}
}

QString FileDialogs::openFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return answer({caption, dir, filter, {}}, [&] {
        auto open = dialog(parent, caption, dir, filter);
        open->setFileMode(QFileDialog::ExistingFile);
        return chosen(std::move(open));
    });
}

QString FileDialogs::saveFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                              const QString& selectedFilter, Existing existing)
{
    return answer({caption, dir, filter, selectedFilter}, [&] {
        auto save = dialog(parent, caption, dir, filter);
        save->setAcceptMode(QFileDialog::AcceptSave);
        // Existing::Replace turns off Qt's overwrite confirmation; any other value keeps it.
        save->setOption(QFileDialog::DontConfirmOverwrite, existing == Existing::Replace);
        if (!selectedFilter.isEmpty())
            save->selectNameFilter(selectedFilter);
        return chosen(std::move(save));
    });
}

QString FileDialogs::folder(QWidget* parent, const QString& caption, const QString& dir)
{
    return answer({caption, dir, {}, {}}, [&] {
        auto choose = dialog(parent, caption, dir, {});
        choose->setFileMode(QFileDialog::Directory);
        choose->setOption(QFileDialog::ShowDirsOnly);
        return chosen(std::move(choose));
    });
}

void FileDialogs::setScripted(bool scripted) { state().scripted = scripted; }
// Answers are used first in, first out, one per dialog call.
void FileDialogs::setNextAnswer(const QString& path) { state().answers.enqueue(path); }
int FileDialogs::pendingAnswers() { return int(state().answers.size()); }
QStringList FileDialogs::captionsShown() { return shownField(&Shown::caption); }
QStringList FileDialogs::filtersShown() { return shownField(&Shown::filter); }
QStringList FileDialogs::selectedFiltersShown() { return shownField(&Shown::selectedFilter); }
QStringList FileDialogs::dirsShown() { return shownField(&Shown::dir); }

void FileDialogs::clear()
{
    state().answers.clear();
    state().shown.clear();
}

void FileDialogs::setUnqueuedAction(std::function<void(const QString&)> action) { state().unqueued = std::move(action); }
