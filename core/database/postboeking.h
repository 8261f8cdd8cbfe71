#pragma once

class ZelkDataset;

// Makes each post of a page's dataset a booking with a mark of its own (see BoekMetMerk), for the
// pages whose rows book money or stock: a post whose commit got no answer says what the server
// holds, or that it is not known, and is never written again by itself. One not known is looked up
// again on the next post of its row and now and then while the program runs; the user is told
// what became of it once the server can say.
void BoekPosts(ZelkDataset &ds);

// Looks every post whose outcome was not known up again and tells the user about each one that is
// known now (a post that found it out itself says so by its own outcome). Run by a timer while
// any is open; not while a statement or a transaction is under way.
void KijkOpenPostsNa();

// How many posts are still not known to have been stored or not.
int OpenPosts();
