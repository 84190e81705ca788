#pragma once

class BenchShop;

// Long work on the books, each with its time, the process's peak memory
// while it ran and its longest stretch without an answer to the window
// system: the export of a year of sales records, the compaction, 数据初始化
// with 保留期初, the purge, a restore, the network restore and the upgrade of
// a version-0 book at start (the last five on a fresh copy of the books at
// each run).
void addLongWorkWaits(const BenchShop& shop);
