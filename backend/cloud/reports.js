// Reports are created by clients directly: the same bounds as the
// functions' parameters, checked before anything is stored.
const { fail, text, whole, EMAIL, checked } = require('./params');

Parse.Cloud.beforeSave('reports', (request) => {
  if (request.original) fail('reports cannot be changed');
  const fields = request.object.toJSON();
  for (const key of ['objectId', 'createdAt', 'updatedAt', 'ACL']) delete fields[key];
  checked(fields, {
    message: text(2000),
    mainlang: text(64),
    learninglang: text(64),
    level: whole(0, 1000),
    usermail: EMAIL,
    sira: whole(1, 40),
  });
});
