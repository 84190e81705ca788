/*
 * Runs system commands one at a time through CommandRunner, keeping the queue in a single
 * function-static QueueState. run enqueues a command and calls startNext, which dequeues only when
 * nothing is running. Each result waits in OpenBoxes::whenNoneOpen until no message box is open;
 * then deliver clears running, calls the callback if its context still lives, and starts the next
 * command. reset bumps the generation, so results of commands started before it are ignored.
 */
#include "commandqueue.h"
#include "openboxes.h"

#include <QQueue>

namespace {
struct Pending {
    QString program;
    QStringList arguments;
    QPointer<const QObject> context;
    // Tells a null context, whose command always gets its result, from a destroyed one, whose
    // QPointer has since become null.
    bool hasContext = false;
    CommandRunner::Done done;
};

struct QueueState {
    QQueue<Pending> waiting;
    bool running = false;
    int timeout = CommandQueue::defaultTimeout;
    // Bumped by a reset, so a result of a forgotten command is dropped.
    quint64 generation = 0;
};

QueueState& queue()
{
    static QueueState state;
    return state;
}

void startNext();

void deliver(const Pending& command, const CommandResult& result, quint64 generation)
{
    // A stale result changes nothing, since reset has already cleared running and the queue.
    if (generation != queue().generation)
        return;
    queue().running = false;
    if (!command.hasContext || command.context)
        command.done(result);
    startNext();
}

void startNext()
{
    QueueState& state = queue();
    if (!state.running && !state.waiting.isEmpty()) {
        // Copied out of the queue, because the result lambda keeps the command until the result
        // arrives.
        const Pending command = state.waiting.dequeue();
        state.running = true;
        const quint64 generation = state.generation;
        emit CommandQueue::instance().busyChanged(true);
        CommandRunner::instance().start(command.program, command.arguments, state.timeout,
                                        [command, generation](const CommandResult& result) {
                                            OpenBoxes::whenNoneOpen(&CommandQueue::instance(), [command, result, generation] {
                                                deliver(command, result, generation);
                                            });
                                        });
        return;
    }
    // Reached when nothing was started; it reports true while a command still runs and false once
    // the queue is idle.
    emit CommandQueue::instance().busyChanged(CommandQueue::busy());
}
}

CommandQueue& CommandQueue::instance()
{
    // Never deleted: results may still arrive while statics are torn down.
    static CommandQueue* single = new CommandQueue;
    return *single;
}

void CommandQueue::run(const QString& program, const QStringList& arguments, const QObject* context, CommandRunner::Done done)
{
    queue().waiting.enqueue({program, arguments, context, context != nullptr, std::move(done)});
    startNext();
}

bool CommandQueue::busy() { return queue().running || !queue().waiting.isEmpty(); }

void CommandQueue::setTimeout(int milliseconds) { queue().timeout = milliseconds; }

void CommandQueue::reset()
{
    // The generation is saved before the state is replaced, so it keeps counting up across resets.
    const quint64 generation = queue().generation + 1;
    queue() = QueueState{};
    queue().generation = generation;
    emit instance().busyChanged(false);
}

void CommandQueue::endAll()
{
    reset();
    CommandRunner::instance().endAll();
}
